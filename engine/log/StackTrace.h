// The current call stack as text, one frame per line, innermost first, C++ names demangled.
// The log attaches one to errors, failed assertions and exceptions. The game exports no symbols,
// so its own frames show module and offset ("stackfold(+0x1a2b)"); `./run symbolize` names them.
#pragma once

#include <string>

namespace Engine {

// Leaves out this function's own frame and the skipFrames frames above it (the caller's helpers).
std::string CaptureStackTrace(int skipFrames = 0);

// One line of backtrace_symbols output as a trace line: "demangled-name (module)" when the frame has a
// name, the line unchanged otherwise.
std::string FormatStackFrame(const char* symbol);

}  // namespace Engine
