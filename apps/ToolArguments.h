// Reading the options of the command-line tools in apps/ (stackfold-sim, stackfold-levels).
#pragma once

#include <stdexcept>
#include <string>

namespace Stackfold::Tools {

// A whole number of at least `least` from an option's text; false for anything else ("3x", "-1").
inline bool ReadWholeNumber(const std::string& text, int least, int& value) {
    try {
        std::size_t used = 0;
        value = std::stoi(text, &used);
        return used == text.size() && value >= least;
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace Stackfold::Tools
