#pragma once
// The widget test classes of one test program. Each registers itself; the program runs the class
// named on its command line (an unknown name fails), or every class.

#include <QObject>

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace caskwell::testing {

using TestClassFactory = std::function<std::unique_ptr<QObject>()>;

std::map<std::string, TestClassFactory>& testClasses();

template <class TestClass> struct RegisteredTestClass {
    explicit RegisteredTestClass(const char* name) {
        testClasses()[name] = [] { return std::make_unique<TestClass>(); };
    }
};

} // namespace caskwell::testing

#define CASKWELL_TEST_CLASS(TestClass)                                                             \
    static const caskwell::testing::RegisteredTestClass<TestClass> registered##TestClass(          \
        #TestClass);
