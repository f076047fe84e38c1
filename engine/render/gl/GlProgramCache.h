// Linked shader programs kept in a folder as the driver's own binaries, so that a later start skips
// the GLSL compiler. With the software rasteriser that compiler costs every start about 4 ms and,
// for its one-time set-up, 8 MB. A file is named after the program's sources and the driver; one
// the driver refuses (another driver, a damaged file) is compiled anew and replaced. Used by
// GlRenderer; without program binary formats (WebGL2, some drivers) it keeps nothing.
#pragma once

#include <filesystem>
#include <string>

#include "engine/render/gl/GlApi.h"

namespace Engine {

class GlProgramCache {
public:
    // Needs a current GL context. An empty folder keeps nothing.
    explicit GlProgramCache(std::filesystem::path folder);

    bool Enabled() const { return !folder.empty(); }
    // The linked program of these sources from the folder, or 0.
    GLuint Load(const std::string& vertex, const std::string& fragment) const;
    // Asks the driver to keep the binary of a program about to be linked.
    void PrepareToStore(GLuint program) const;
    // Keeps the binary of a program linked from these sources; failures to write are ignored.
    void Store(GLuint program, const std::string& vertex, const std::string& fragment) const;

    // The file a program of these sources is kept in.
    std::filesystem::path FileFor(const std::string& vertex, const std::string& fragment) const;

private:
    std::filesystem::path folder;
    std::string driver;  // vendor, renderer and version: a binary is the driver's own
};

}  // namespace Engine
