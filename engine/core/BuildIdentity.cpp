/*
 * Walks the running executable's loaded ELF notes and turns the GNU build ID into lowercase hex.
 * The first BuildIdentity call does the search through dl_iterate_phdr and keeps the string in a
 * function static, so later calls return the same reference without searching again. The string
 * stays empty on other platforms or when no such note is found.
 */
#include "engine/core/BuildIdentity.h"

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <elf.h>
#include <link.h>

#include <cstdio>
#include <cstring>
#endif

namespace Engine {

namespace {

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
// The note of type NT_GNU_BUILD_ID named "GNU" in the main program's PT_NOTE segments.
int FindBuildId(dl_phdr_info* info, std::size_t, void* out) {
    auto& identity = *static_cast<std::string*>(out);
    for (int i = 0; i < info->dlpi_phnum; ++i) {
        const ElfW(Phdr)& segment = info->dlpi_phdr[i];
        if (segment.p_type != PT_NOTE) continue;
        const auto* at = reinterpret_cast<const unsigned char*>(info->dlpi_addr + segment.p_vaddr);
        const unsigned char* end = at + segment.p_memsz;
        while (at + sizeof(ElfW(Nhdr)) <= end) {
            ElfW(Nhdr) note;
            // Copied out because the note bytes need not be aligned for direct access as a header.
            std::memcpy(&note, at, sizeof note);
            const unsigned char* name = at + sizeof note;
            // Name and descriptor are each padded to 4 bytes: a size of 5 takes 8, a size of 20
            // stays 20.
            const unsigned char* desc = name + ((note.n_namesz + 3u) & ~3u);
            const unsigned char* next = desc + ((note.n_descsz + 3u) & ~3u);
            if (next > end) break;
            // The name size of 4 counts the terminating zero.
            if (note.n_type == NT_GNU_BUILD_ID && note.n_namesz == 4 && std::memcmp(name, "GNU", 4) == 0) {
                for (unsigned k = 0; k < note.n_descsz; ++k) {
                    char hex[3];
                    std::snprintf(hex, sizeof hex, "%02x", desc[k]);
                    identity += hex;
                }
                return 1;
            }
            at = next;
        }
    }
    return 1;  // only the main program, which comes first
}
#endif

std::string ReadBuildIdentity() {
    std::string identity;
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
    dl_iterate_phdr(FindBuildId, &identity);
#endif
    return identity;
}

}  // namespace

const std::string& BuildIdentity() {
    static const std::string identity = ReadBuildIdentity();
    return identity;
}

}  // namespace Engine
