// A value or the message of why there is none: how every reader and parser of
// pecheck hands back its result.
#pragma once

#include <optional>
#include <string>
#include <utility>

namespace pecheck {

template <typename T>
struct Expected {
    std::optional<T> value;
    std::string error;  // set exactly when value is empty
};

template <typename T>
Expected<T> Success(T value) {
    return Expected<T>{std::move(value), {}};
}

template <typename T>
Expected<T> Failure(std::string message) {
    return Expected<T>{std::nullopt, std::move(message)};
}

}  // namespace pecheck
