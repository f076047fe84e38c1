/*
 * Keeps the drawn atlas and its smaller levels in one binary file, so that a later run can load
 * them instead of drawing. The file holds the magic, the build text with its length, the sizes,
 * the full picture and then each smaller level, largest first. Read accepts it only when build and
 * size match what the caller expects, and gives nothing otherwise. Write and Read must change
 * together, as both follow this layout, and both take the level sizes from the same function.
 */
#include "engine/render/IconAtlasCache.h"

#include <cstdint>
#include <cstring>
#include <exception>
#include <fstream>
#include <string>

#include "engine/core/AtomicFile.h"

namespace Engine::IconAtlasCache {

namespace {

// Marks the layout; change it whenever the layout changes, so that older files are refused.
constexpr char Magic[8] = {'S', 'F', 'I', 'C', 'O', 'N', '0', '1'};
constexpr std::uint32_t MaxBuildLength = 256;
constexpr int MaxSide = 8192;

// Written and read as raw bytes, so the order and width of these fields are part of the file
// format.
struct Sizes {
    std::int32_t width = 0, height = 0;
    std::uint32_t smallerLevels = 0;
};

// The byte counts of the smaller levels of a width x height RGBA picture.
std::vector<std::size_t> SmallerLevelBytes(int width, int height) {
    std::vector<std::size_t> bytes;
    // Halves each side, rounding down but never below 1, until 1 x 1. A 512 x 640 picture gives 9
    // levels, the first 256 x 320.
    while (width > 1 || height > 1) {
        width = width > 1 ? width / 2 : 1;
        height = height > 1 ? height / 2 : 1;
        bytes.push_back(std::size_t(width) * std::size_t(height) * 4);
    }
    return bytes;
}

}  // namespace

std::filesystem::path FileIn(const std::filesystem::path& folder) {
    return folder / "icons.atlas";
}

std::optional<Pictures> Read(const std::filesystem::path& file, std::string_view build, int width,
                             int height) {
    if (build.empty() || width <= 0 || height <= 0 || width > MaxSide || height > MaxSide)
        return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    char magic[sizeof Magic];
    std::uint32_t buildLength = 0;
    // A file that did not open fails the first read here. The length is checked before it is used
    // to size the string.
    if (!in.read(magic, sizeof magic) || std::memcmp(magic, Magic, sizeof Magic) != 0 ||
        !in.read(reinterpret_cast<char*>(&buildLength), sizeof buildLength) || buildLength != build.size() ||
        buildLength > MaxBuildLength)
        return std::nullopt;
    std::string stored(buildLength, '\0');
    Sizes sizes;
    if (!in.read(stored.data(), buildLength) || stored != build ||
        !in.read(reinterpret_cast<char*>(&sizes), sizeof sizes) || sizes.width != width ||
        sizes.height != height)
        return std::nullopt;
    const std::vector<std::size_t> levelBytes = SmallerLevelBytes(width, height);
    if (sizes.smallerLevels != levelBytes.size()) return std::nullopt;
    Pictures pictures;
    pictures.atlas.width = width;
    pictures.atlas.height = height;
    pictures.atlas.pixels.resize(std::size_t(width) * std::size_t(height) * 4);
    if (!in.read(reinterpret_cast<char*>(pictures.atlas.pixels.data()),
                 static_cast<std::streamsize>(pictures.atlas.pixels.size())))
        return std::nullopt;
    for (const std::size_t bytes : levelBytes) {
        std::vector<unsigned char>& level = pictures.smaller.emplace_back(bytes);
        if (!in.read(reinterpret_cast<char*>(level.data()), static_cast<std::streamsize>(bytes)))
            return std::nullopt;
    }
    // Extra bytes after the last level also mean the file is not the expected one.
    if (in.peek() != std::char_traits<char>::eof()) return std::nullopt;
    return pictures;
}

void Write(const std::filesystem::path& file, std::string_view build, const Pictures& pictures) {
    const Image& atlas = pictures.atlas;
    // Pictures whose byte counts disagree with their sizes are silently not written, since the
    // file stores no byte counts and Read could not place the levels.
    if (build.empty() || build.size() > MaxBuildLength || atlas.width <= 0 || atlas.height <= 0 ||
        atlas.pixels.size() != std::size_t(atlas.width) * std::size_t(atlas.height) * 4)
        return;
    const std::vector<std::size_t> levelBytes = SmallerLevelBytes(atlas.width, atlas.height);
    if (pictures.smaller.size() != levelBytes.size()) return;
    for (std::size_t i = 0; i < levelBytes.size(); ++i)
        if (pictures.smaller[i].size() != levelBytes[i]) return;
    // The whole file is built in memory first, so it is handed over in a single write.
    std::string text(Magic, sizeof Magic);
    const auto append = [&text](const void* data, std::size_t bytes) {
        text.append(static_cast<const char*>(data), bytes);
    };
    const auto buildLength = static_cast<std::uint32_t>(build.size());
    append(&buildLength, sizeof buildLength);
    append(build.data(), build.size());
    const Sizes sizes{atlas.width, atlas.height, static_cast<std::uint32_t>(levelBytes.size())};
    append(&sizes, sizeof sizes);
    append(atlas.pixels.data(), atlas.pixels.size());
    for (const auto& level : pictures.smaller) append(level.data(), level.size());
    try {
        WriteFileAtomically(file, text);
    } catch (const std::exception&) {
        // A folder that cannot be written to only means the atlas is drawn again next time.
    }
}

}  // namespace Engine::IconAtlasCache
