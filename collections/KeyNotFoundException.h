// Raised when a map is read with a key it does not hold. It is an out_of_range error, like the
// standard library's map::at, so generic callers can catch either.
#pragma once

#include <stdexcept>
#include <string>

namespace VornExtensions {

class KeyNotFoundException : public std::out_of_range {
public:
    explicit KeyNotFoundException(const std::string& message) : std::out_of_range(message) {}
};

}  // namespace VornExtensions
