// The error of a configuration or level file that cannot be used. Its text names the file, the
// field and what was expected: "Levels/Level_3.json: field 'NumberOfMoves': expected an integer,
// found "ten"".
#pragma once

#include <stdexcept>

namespace Stackfold {

class ConfigurationError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace Stackfold
