#pragma once
// What an operation that can fail gives back: its value, or the reason it failed, in words the
// user is shown (a log line, a message box, standard error). Operations whose failure the user
// never sees keep their plain bool or optional.

#include <optional>
#include <string>
#include <utility>
#include <variant>

namespace caskwell {

// Why an operation failed, ready to be shown.
struct Failure {
    std::string reason;
};

template <class T> class Result {
public:
    Result(T value) : state_(std::in_place_index<0>, std::move(value)) {}
    Result(Failure failure) : state_(std::in_place_index<1>, std::move(failure)) {}

    bool ok() const { return state_.index() == 0; }
    explicit operator bool() const { return ok(); }

    // Only when ok().
    const T& value() const { return std::get<0>(state_); }
    T& value() { return std::get<0>(state_); }
    const T& operator*() const { return value(); }
    T& operator*() { return value(); }
    const T* operator->() const { return &value(); }
    T* operator->() { return &value(); }

    // Only when !ok().
    const std::string& reason() const { return std::get<1>(state_).reason; }

private:
    std::variant<T, Failure> state_;
};

// An operation that gives nothing back but may fail: Result<void>{} is success.
template <> class Result<void> {
public:
    Result() = default;
    Result(Failure failure) : failure_(std::move(failure)) {}

    bool ok() const { return !failure_; }
    explicit operator bool() const { return ok(); }

    // Only when !ok().
    const std::string& reason() const { return failure_->reason; }

private:
    std::optional<Failure> failure_;
};

} // namespace caskwell
