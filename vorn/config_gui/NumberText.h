// Numbers as the editors show and read them: integers and decimal numbers with a '.' or ','
// separator, surrounding spaces allowed. Text that is no number of the kind throws ParseError.
#pragma once

#include <stdexcept>
#include <string>

namespace VornExtensions::ConfigGUI {

class ParseError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

int ParseInt(const std::string& text);
float ParseFloat(const std::string& text);  // finite values only
std::string FormatInt(int value);
std::string FormatFloat(float value);  // the shortest text that reads back to the same float

}  // namespace VornExtensions::ConfigGUI
