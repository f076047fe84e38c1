// Stack capture with execinfo: backtrace, backtrace_symbols, then demangling of each frame's name.
// The browser's C library has no execinfo: there the trace is empty and the browser's own console
// shows where an error came from.
#include "engine/log/StackTrace.h"

#if __has_include(<execinfo.h>)
#include <execinfo.h>
#define STACKFOLD_HAS_EXECINFO 1
#endif

#include <cstdlib>
#include <memory>

#include "engine/core/TypeName.h"

namespace Engine {

// backtrace_symbols gives "module(name+0xoff) [0xaddr]", "module(+0xoff) [0xaddr]" or "module [0xaddr]".
std::string FormatStackFrame(const char* symbol) {
    std::string line = symbol ? symbol : "?";
    const auto open = line.find('(');
    const auto plus = line.find('+', open == std::string::npos ? 0 : open);
    if (open == std::string::npos || plus == std::string::npos || plus == open + 1) return line;
    const std::string name = line.substr(open + 1, plus - open - 1);
    return Demangle(name.c_str()) + " (" + line.substr(0, open) + ")";
}

#ifndef STACKFOLD_HAS_EXECINFO
std::string CaptureStackTrace(int) {
    return {};
}
#else
__attribute__((noinline)) std::string CaptureStackTrace(int skipFrames) {
    constexpr int maxFrames = 64;
    void* frames[maxFrames];
    const int count = backtrace(frames, maxFrames);
    std::unique_ptr<char*, void (*)(void*)> symbols(backtrace_symbols(frames, count), std::free);
    // The trace starts at our caller, found by its return address: sanitizers add interceptor frames
    // of their own in front, so counting from the top is not reliable.
    void* const caller = __builtin_return_address(0);
    int first = 1;
    for (int i = 0; i < count; ++i)
        if (frames[i] == caller) {
            first = i;
            break;
        }
    first += skipFrames > 0 ? skipFrames : 0;
    std::string trace;
    for (int i = first; i < count; ++i) {
        trace += FormatStackFrame(symbols ? symbols.get()[i] : nullptr);
        trace += '\n';
    }
    return trace;
}
#endif

}  // namespace Engine
