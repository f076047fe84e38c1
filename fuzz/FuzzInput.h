// What every fuzz target shares: the libFuzzer entry point's signature, the input as text, a quiet
// engine log, and the check that stops the run at a broken promise (a crash libFuzzer keeps).
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/log/Debug.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace Stackfold::Fuzz {

inline std::string Text(const std::uint8_t* data, std::size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}

// Once per process: the log would print every refused input.
inline void QuietLog() {
    static const bool quiet = [] {
        Engine::Debug::SetStderrEnabled(false);
        return true;
    }();
    (void)quiet;
}

#define STACKFOLD_FUZZ_EXPECT(condition)                                                  \
    do {                                                                                  \
        if (!(condition)) {                                                               \
            std::fprintf(stderr, "%s:%d: expected %s\n", __FILE__, __LINE__, #condition); \
            std::abort();                                                                 \
        }                                                                                 \
    } while (false)

}  // namespace Stackfold::Fuzz
