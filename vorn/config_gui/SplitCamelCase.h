// Display labels from code names: "MergeCount" -> "Merge Count:", "HTMLParser" -> "HTML Parser:".
// A space goes before the last capital of a capital run that is followed by a lower-case letter,
// and between a lower-case letter and the next character that is not lower-case.
#pragma once

#include <string>

namespace VornExtensions::ConfigGUI {

// isField appends ":"; the first character is upper-cased. UTF-8 in and out.
std::string SplitCamelCase(const std::string& str, bool isField);

}  // namespace VornExtensions::ConfigGUI
