// Builds the page's glyph atlases ahead of time: run under node at build time by the same compiled
// code the page runs, so the cached distance fields are the very bytes the page would make itself,
// and the page's first frame does not wait for them. Writes each face's atlas into FOLDER under the
// name the font library looks for.
//   node bake_fonts.js FOLDER REGULAR.ttf BOLD.ttf
#include <cstdio>
#include <exception>

#include "engine/render/Font.h"

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: bake_fonts FOLDER REGULAR.ttf BOLD.ttf\n");
        return 2;
    }
    try {
        const Engine::FontLibrary library(argv[2], argv[3], argv[1]);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "bake_fonts: %s\n", error.what());
        return 1;
    }
    return 0;
}
