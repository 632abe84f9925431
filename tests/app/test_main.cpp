// Runs the widget test classes: `program [ClassName] [Qt Test options]`, every class when no
// name is given.
#include "app/style.h"
#include "test_registry.h"

#include <QApplication>
#include <QTest>

#include <iostream>

namespace caskwell::testing {

std::map<std::string, TestClassFactory>& testClasses() {
    static std::map<std::string, TestClassFactory> classes;
    return classes;
}

} // namespace caskwell::testing

int main(int argc, char** argv) {
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication application(argc, argv);
    caskwell::applyProgramStyle(application);

    QStringList arguments = QApplication::arguments();
    const auto& classes = caskwell::testing::testClasses();
    // A first argument that is no option names the class to run; a misspelt name fails instead
    // of running every class in its place.
    std::string chosen;
    if (arguments.size() > 1 && !arguments[1].startsWith('-')) {
        chosen = arguments[1].toStdString();
        arguments.removeAt(1);
        if (!classes.contains(chosen)) {
            std::cerr << "no test class " << chosen << "; the classes are:";
            for (const auto& [name, make] : classes)
                std::cerr << ' ' << name;
            std::cerr << '\n';
            return 2;
        }
    }
    int failures = 0;
    for (const auto& [name, make] : classes) {
        if (!chosen.empty() && name != chosen)
            continue;
        const std::unique_ptr<QObject> tests = make();
        failures += QTest::qExec(tests.get(), arguments);
    }
    return failures == 0 ? 0 : 1;
}
