// LeakSanitizer defaults for the render tests: leak checks off, as the suite's test environment intends.
// Workaround: Mesa's llvmpipe and EGL keep allocations until exit and free them from an already
// unloaded module, so LeakSanitizer would fail a passing GL run wherever that environment is lost.
extern "C" const char* __lsan_default_options() {
    return "detect_leaks=0";
}
