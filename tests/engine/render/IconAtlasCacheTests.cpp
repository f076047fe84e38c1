// The icon atlas kept in a cache file comes back exactly as written, and only for the build and the
// sizes that wrote it; a damaged file is never read back.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <ostream>
#include <string>

#include "engine/core/BuildIdentity.h"
#include "engine/render/IconAtlasCache.h"
#include "tests/common/TempFolder.h"

namespace Engine {
namespace {

// Writes a small hand-made atlas with its smaller levels to a cache file and checks what reading
// gives back. One round trip must return the same bytes, and a change of build or size must return
// nothing. The parameterized test writes a good file first, passes its bytes through one damage
// function and reads again, so each case differs from a readable file by that damage alone.
constexpr int Width = 6, Height = 3;  // smaller levels 3x1, 1x1

IconAtlasCache::Pictures Sample() {
    IconAtlasCache::Pictures pictures;
    pictures.atlas = Image(Width, Height);
    // The 72 bytes all differ, because 7 shares no factor with 256: byte 0 is 1, and byte 71 is
    // 498, stored as 242. A shifted or swapped byte therefore shows.
    for (std::size_t i = 0; i < pictures.atlas.pixels.size(); ++i)
        pictures.atlas.pixels[i] = static_cast<std::uint8_t>(i * 7 + 1);
    pictures.smaller = {std::vector<unsigned char>(3 * 1 * 4, 9), std::vector<unsigned char>(4, 200)};
    return pictures;
}

std::string Contents(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void Replace(const std::filesystem::path& file, const std::string& text) {
    // The unnamed stream closes at the end of this statement, so the bytes are in the file before
    // the caller reads it.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}

TEST(IconAtlasCache, AFileComesBackAsWrittenOnlyForItsBuildAndSizes) {
    TempFolder folder;
    const auto file = IconAtlasCache::FileIn(folder.path());
    const IconAtlasCache::Pictures written = Sample();
    EXPECT_FALSE(IconAtlasCache::Read(file, "build-a", Width, Height)) << "nothing is kept yet";
    IconAtlasCache::Write(file, "build-a", written);

    const auto read = IconAtlasCache::Read(file, "build-a", Width, Height);
    // Stops the test here, since the lines below dereference the result.
    ASSERT_TRUE(read);
    EXPECT_EQ(read->atlas.width, Width);
    EXPECT_EQ(read->atlas.height, Height);
    EXPECT_EQ(read->atlas.pixels, written.atlas.pixels);
    EXPECT_EQ(read->smaller, written.smaller);

    // Each call changes one argument of the read that succeeded above.
    EXPECT_FALSE(IconAtlasCache::Read(file, "build-b", Width, Height)) << "another build";
    EXPECT_FALSE(IconAtlasCache::Read(file, "", Width, Height)) << "a build without an identity";
    EXPECT_FALSE(IconAtlasCache::Read(file, "build-a", Width, Height + 1)) << "other sizes";
}

TEST(IconAtlasCache, NothingIsWrittenWhereTheLevelsDoNotFitTheAtlas) {
    TempFolder folder;
    const auto file = IconAtlasCache::FileIn(folder.path());
    IconAtlasCache::Pictures pictures = Sample();
    // Drops the 1x1 level, so the list ends at 3x1 although a 6x3 atlas goes one level further.
    pictures.smaller.pop_back();
    IconAtlasCache::Write(file, "build-a", pictures);
    EXPECT_FALSE(std::filesystem::exists(file));
}

// Takes the whole text of a good file and returns the damaged one. The name becomes part of the
// test's name, so it must be unique and hold only letters, digits or underscores.
struct Damage {
    const char* name;
    std::function<std::string(const std::string&)> apply;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Damage.
void PrintTo(const Damage& damage, std::ostream* out) {
    *out << damage.name;
}

class DamagedCache : public ::testing::TestWithParam<Damage> {};

TEST_P(DamagedCache, IsNotReadBack) {
    TempFolder folder;
    const auto file = IconAtlasCache::FileIn(folder.path());
    IconAtlasCache::Write(file, "build-a", Sample());
    Replace(file, GetParam().apply(Contents(file)));
    EXPECT_FALSE(IconAtlasCache::Read(file, "build-a", Width, Height));
}

// The last case overwrites bytes 8 to 11 with four others, so the file's length stays right and
// only the stored number is wrong.
const Damage Damages[] = {
    {"Empty", [](const std::string&) { return std::string(); }},
    {"OtherMagic", [](std::string s) { return s.replace(0, 1, "X"); }},
    {"CutInTheHeader", [](const std::string& s) { return s.substr(0, 14); }},
    {"OneByteShort", [](const std::string& s) { return s.substr(0, s.size() - 1); }},
    {"OneByteTooMany", [](const std::string& s) { return s + "!"; }},
    {"HugeBuildLength", [](std::string s) { return s.replace(8, 4, "\xff\xff\xff\x7f"); }},
};
INSTANTIATE_TEST_SUITE_P(IconAtlasCache, DamagedCache, ::testing::ValuesIn(Damages),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(BuildIdentity, IsTheSameHexTextEveryTime) {
    const std::string& identity = BuildIdentity();
#if defined(__linux__)
    EXPECT_GE(identity.size(), 16u) << "the linker writes a build ID";
#endif
    // An empty identity passes here too, as there is no character to reject.
    EXPECT_EQ(identity.find_first_not_of("0123456789abcdef"), std::string::npos) << identity;
    // Comparing addresses shows that both calls return one stored string.
    EXPECT_EQ(&identity, &BuildIdentity());
}

}  // namespace
}  // namespace Engine
