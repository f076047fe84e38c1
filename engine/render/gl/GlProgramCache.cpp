// Program binaries in files: a header (magic, binary format, length) and the driver's bytes.
#include "engine/render/gl/GlProgramCache.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

#include <unistd.h>

#include "engine/core/Fnv1a.h"

namespace Engine {

// Keeps linked GL programs as files named by a hash of the driver's identity and both shader
// sources. Load turns such a file back into a program or gives 0, on which the caller compiles,
// calling PrepareToStore before the link and Store after it. The constructor decides once whether
// anything is kept: while `folder` stays empty, those three methods do nothing. In the Emscripten
// build they are stubs.
std::filesystem::path GlProgramCache::FileFor(const std::string& vertex, const std::string& fragment) const {
    std::uint64_t hash = Fnv1aStart;
    // The NUL after each part marks where it ends: without it, sources "ab" and "c" would hash the
    // same bytes as "a" and "bc".
    for (const std::string* part : {&driver, &vertex, &fragment}) hash = Fnv1a(*part + '\0', hash);
    char name[40];
    std::snprintf(name, sizeof name, "program-%016llx.bin", static_cast<unsigned long long>(hash));
    return folder / name;
}

#ifdef __EMSCRIPTEN__

// The browser has no program binaries.
GlProgramCache::GlProgramCache(std::filesystem::path) {}
GLuint GlProgramCache::Load(const std::string&, const std::string&) const {
    return 0;
}
void GlProgramCache::PrepareToStore(GLuint) const {}
void GlProgramCache::Store(GLuint, const std::string&, const std::string&) const {}

#else

namespace {

constexpr char Magic[8] = {'S', 'F', 'G', 'L', 'P', 'B', '0', '1'};

// Goes to and from disk as raw bytes, so a change to its layout needs a new Magic for old files to
// be rejected.
struct Header {
    char magic[8];
    std::uint32_t format;
    std::uint32_t length;
};

std::string GlString(GLenum name) {
    const auto* text = reinterpret_cast<const char*>(glGetString(name));
    return text ? text : "";
}

}  // namespace

GlProgramCache::GlProgramCache(std::filesystem::path cacheFolder) {
    GLint formats = 0;
    glGetIntegerv(GL_NUM_PROGRAM_BINARY_FORMATS, &formats);
    // A context that doesn't know the query raises an error and leaves `formats` at 0. Draining
    // the queue keeps that error out of later checks.
    while (glGetError() != GL_NO_ERROR) {
    }
    if (formats <= 0 || cacheFolder.empty()) return;
    folder = std::move(cacheFolder);
    driver = GlString(GL_VENDOR) + "\n" + GlString(GL_RENDERER) + "\n" + GlString(GL_VERSION);
}

GLuint GlProgramCache::Load(const std::string& vertex, const std::string& fragment) const {
    if (!Enabled()) return 0;
    std::ifstream in(FileFor(vertex, fragment), std::ios::binary);
    Header header{};
    // The length limit comes before the allocation, so a damaged header can't ask for up to 4 GB.
    if (!in || !in.read(reinterpret_cast<char*>(&header), sizeof header) ||
        std::memcmp(header.magic, Magic, sizeof Magic) != 0 || header.length == 0 ||
        header.length > 16u * 1024 * 1024)
        return 0;
    std::vector<char> binary(header.length);
    // The file must end exactly where the header says; a short or an overlong one counts as
    // damaged.
    if (!in.read(binary.data(), static_cast<std::streamsize>(binary.size())) ||
        in.peek() != std::char_traits<char>::eof())
        return 0;
    const GLuint program = glCreateProgram();
    glProgramBinary(program, header.format, binary.data(), static_cast<GLsizei>(binary.size()));
    GLint linked = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    while (glGetError() != GL_NO_ERROR) {
    }
    if (linked == GL_TRUE) return program;
    glDeleteProgram(program);
    return 0;
}

void GlProgramCache::PrepareToStore(GLuint program) const {
    // The hint only takes effect at the next link, so this has to run before glLinkProgram.
    if (Enabled()) glProgramParameteri(program, GL_PROGRAM_BINARY_RETRIEVABLE_HINT, GL_TRUE);
}

void GlProgramCache::Store(GLuint program, const std::string& vertex, const std::string& fragment) const {
    if (!Enabled()) return;
    GLint length = 0;
    glGetProgramiv(program, GL_PROGRAM_BINARY_LENGTH, &length);
    if (length <= 0) return;
    std::vector<char> binary(static_cast<std::size_t>(length));
    GLenum format = 0;
    GLsizei written = 0;
    glGetProgramBinary(program, length, &written, &format, binary.data());
    while (glGetError() != GL_NO_ERROR) {
    }
    if (written <= 0) return;
    Header header{};
    std::memcpy(header.magic, Magic, sizeof Magic);
    header.format = format;
    header.length = static_cast<std::uint32_t>(written);
    // The error_code overloads keep file system failures from throwing. If the folder can't be
    // made, opening the file fails below and Store gives up there.
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    // Written aside and renamed, so a reader never meets half a file.
    const std::filesystem::path file = FileFor(vertex, fragment);
    std::filesystem::path temporary = file;
    // The process id keeps two processes that store the same program from writing into one
    // temporary file.
    temporary += ".tmp-" + std::to_string(::getpid());
    {
        // The inner scope closes the stream before the rename.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(&header), sizeof header);
        out.write(binary.data(), written);
        if (!out) {
            out.close();
            std::filesystem::remove(temporary, error);
            return;
        }
    }
    std::filesystem::rename(temporary, file, error);
}

#endif

}  // namespace Engine
