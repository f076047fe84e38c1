// Argument errors of the extensions library, each naming the parameter it is about. Their what()
// is the bare message text, so callers and tests can compare it; ParamName() tells the parameter.
#pragma once

#include <stdexcept>
#include <string>
#include <utility>

namespace VornExtensions {

class ArgumentException : public std::invalid_argument {
public:
    explicit ArgumentException(const std::string& message, std::string paramName = {})
        : std::invalid_argument(message), paramName(std::move(paramName)) {}
    const std::string& ParamName() const { return paramName; }

private:
    std::string paramName;
};

class ArgumentNullException : public ArgumentException {
public:
    explicit ArgumentNullException(std::string paramName)
        : ArgumentException("Value cannot be null.", std::move(paramName)) {}
};

class ArgumentOutOfRangeException : public std::out_of_range {
public:
    explicit ArgumentOutOfRangeException(
        std::string paramName,
        const std::string& message = "Specified argument was out of the range of valid values.")
        : std::out_of_range(message), paramName(std::move(paramName)) {}
    const std::string& ParamName() const { return paramName; }

private:
    std::string paramName;
};

}  // namespace VornExtensions
