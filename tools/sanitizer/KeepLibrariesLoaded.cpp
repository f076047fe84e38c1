// Linked into every program of the sanitizer build: libraries loaded at run time stay loaded.
// The GL driver keeps pointers to its own allocations in its globals; unloaded before the leak
// check runs, those allocations would read as leaks from an unknown module. Loaded, they are
// reachable, and a leak that remains is named by its library.
extern "C" int dlclose(void*) {
    return 0;
}
