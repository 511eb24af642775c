/*
 * Holds a success value or an error in one variant, and the active alternative decides everything:
 * ok() tests it and the accessors read the matching side. Callers test first, since std::get
 * throws std::bad_variant_access when asked for the other side.
 */
#pragma once
// Errors as values: a result holds either a value or one message that names
// what failed and where.
#include <string>
#include <utility>
#include <variant>

struct Error {
    std::string message;
};

template <typename T>
class [[nodiscard]] Result {
public:
    // Both constructors are implicit, so a function can return a plain T or an Error.
    Result(T value) : state_(std::move(value)) {}
    Result(Error error) : state_(std::move(error)) {}

    bool ok() const { return std::holds_alternative<T>(state_); }
    explicit operator bool() const { return ok(); }

    T& value() { return std::get<T>(state_); }
    const T& value() const { return std::get<T>(state_); }
    T* operator->() { return &value(); }
    const T* operator->() const { return &value(); }
    T& operator*() { return value(); }
    const T& operator*() const { return value(); }

    const Error& error() const { return std::get<Error>(state_); }
    const std::string& message() const { return error().message; }

private:
    std::variant<T, Error> state_;
};

struct Done {};
using Status = Result<Done>;
inline Status Ok() { return Done{}; }
