// TrueType fonts as signed-distance-field glyph atlases, built once with stb_truetype.
// One atlas per face serves every size the UI uses (16-96 px) crisply. FontLibrary finds the system
// fonts (DejaVu Sans regular and bold); text layout and measurement use it without any GL.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

namespace Engine {

struct GlyphInfo {
    char32_t codepoint = 0;
    int glyphIndex = 0;
    float advance = 0.0f;    // base-size pixels
    glm::vec2 offset{0.0f};  // quad's top-left from the pen on the baseline, base-size pixels, y down
    glm::vec2 size{0.0f};    // quad size in base-size pixels (0 for blank glyphs)
    glm::vec4 uv{0.0f};      // u0, v0, u1, v1 in the atlas
};

class FontFace {
public:
    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    // Reads a .ttf and builds its atlas; returns nullptr and fills `error` when it cannot. With a
    // cache folder, an atlas built before from the same font file is read from there instead, and
    // a new one is stored there (a cache that cannot be read or written is rebuilt or skipped).
    static std::unique_ptr<FontFace> Load(const std::string& path, std::string& error,
                                          const std::filesystem::path& cacheFolder = {});
    // The cache file Load uses for a font file's contents in a folder.
    static std::filesystem::path CacheFile(const std::filesystem::path& cacheFolder, const std::string& path,
                                           const std::vector<unsigned char>& ttf);

    const GlyphInfo& Glyph(char32_t c) const;  // '?' for characters the atlas lacks
    bool HasGlyph(char32_t c) const { return glyphs_.count(c) != 0; }
    float Kerning(const GlyphInfo& left, const GlyphInfo& right) const;  // base-size pixels

    float BaseSize() const { return DefaultBaseSize; }
    float Ascent() const { return ascent_; }    // base-size pixels above the baseline
    float Descent() const { return descent_; }  // base-size pixels below the baseline (positive)
    float LineGap() const { return lineGap_; }
    // How much the stored distance (0..1, edge at 0.5) changes per base-size pixel.
    float SdfPerPixel() const { return PixelDistScale / 255.0f; }
    float SdfPadding() const { return static_cast<float>(Padding); }

    int AtlasWidth() const { return atlasWidth_; }
    int AtlasHeight() const { return atlasHeight_; }
    const std::vector<unsigned char>& AtlasPixels() const { return atlas_; }  // one byte per texel
    const std::string& Path() const { return path_; }

    static constexpr float DefaultBaseSize = 48.0f;
    static constexpr int Padding = 6;
    static constexpr float PixelDistScale = 128.0f / Padding;

private:
    FontFace() = default;
    bool ReadCache(const std::filesystem::path& file);
    void WriteCache(const std::filesystem::path& file) const;
    void BuildAtlas();
    struct Impl;
    std::unique_ptr<Impl> impl_;
    std::string path_;
    std::unordered_map<char32_t, GlyphInfo> glyphs_;
    float ascent_ = 0.0f, descent_ = 0.0f, lineGap_ = 0.0f;
    int atlasWidth_ = 0, atlasHeight_ = 0;
    std::vector<unsigned char> atlas_;
};

// The regular and bold faces the UI and world text use.
class FontLibrary {
public:
    // Loads the system fonts on first use; throws std::runtime_error naming what it looked for
    // when no TrueType font can be found.
    static FontLibrary& Current();

    // Loads the given files (bold may be empty: the regular face stands in), both at once. Throws
    // on failure.
    FontLibrary(const std::string& regularPath, const std::string& boldPath,
                const std::filesystem::path& cacheFolder = {});
    // Where Current() keeps its glyph atlases between runs (the game sets a folder of its data
    // folder before the first frame); empty: built on every start.
    static void SetCacheFolder(const std::filesystem::path& folder);

    const FontFace& Face(bool bold) const { return bold && bold_ ? *bold_ : *regular_; }

    // The font file to use: the first existing preferred path, else the first .ttf found under the
    // search roots (for bold, one whose name says Bold). Empty when there is none; `searched` then
    // lists where it looked.
    static std::string FindFontFile(bool bold, const std::vector<std::string>& preferred,
                                    const std::vector<std::string>& searchRoots,
                                    std::string* searched = nullptr);
    static std::string FindSystemFontFile(bool bold, std::string* searched = nullptr);

private:
    std::unique_ptr<FontFace> regular_;
    std::unique_ptr<FontFace> bold_;
};

}  // namespace Engine
