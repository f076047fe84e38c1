// The current call stack as text, one frame per line, innermost first, C++ names demangled.
// The log attaches one to every entry. Frames of the executable itself carry function names only
// when it is linked with exported symbols (-rdynamic); otherwise they show module and offset.
#pragma once

#include <string>

namespace Engine {

// Leaves out this function's own frame and the skipFrames frames above it (the caller's helpers).
std::string CaptureStackTrace(int skipFrames = 0);

// One line of backtrace_symbols output as a trace line: "demangled-name (module)" when the frame has a
// name, the line unchanged otherwise.
std::string FormatStackFrame(const char* symbol);

}  // namespace Engine
