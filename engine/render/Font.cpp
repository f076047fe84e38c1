// Font loading and SDF atlas building with stb_truetype; this file holds the library's implementation.
#include "engine/render/Font.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>

namespace Engine {

struct FontFace::Impl {
    std::vector<unsigned char> ttf;
    stbtt_fontinfo info{};
    float scale = 1.0f;
};

FontFace::~FontFace() = default;

namespace {

// Characters the atlas holds: printable ASCII, Latin-1, and the punctuation and symbols a game uses.
std::vector<char32_t> AtlasCharacters() {
    std::vector<char32_t> chars;
    for (char32_t c = 32; c < 127; ++c) chars.push_back(c);
    for (char32_t c = 160; c < 256; ++c) chars.push_back(c);
    for (char32_t c : {0x2013, 0x2014, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2026, 0x20AC, 0x2190, 0x2191,
                       0x2192, 0x2193, 0x2605, 0x2665, 0x2713, 0x2717, 0x221E, 0xFFFD})
        chars.push_back(c);
    return chars;
}

struct PackedGlyph {
    GlyphInfo info;
    int width = 0, height = 0;
    unsigned char* sdf = nullptr;
    int x = 0, y = 0;
};

}  // namespace

std::unique_ptr<FontFace> FontFace::Load(const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "Cannot open font file " + path;
        return nullptr;
    }
    auto face = std::unique_ptr<FontFace>(new FontFace());
    face->impl_ = std::make_unique<Impl>();
    Impl& impl = *face->impl_;
    impl.ttf.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    const int offset = stbtt_GetFontOffsetForIndex(impl.ttf.data(), 0);
    if (impl.ttf.size() < 12 || offset < 0 || !stbtt_InitFont(&impl.info, impl.ttf.data(), offset)) {
        error = "Not a TrueType font: " + path;
        return nullptr;
    }
    face->path_ = path;
    impl.scale = stbtt_ScaleForPixelHeight(&impl.info, kBaseSize);
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&impl.info, &ascent, &descent, &gap);
    face->ascent_ = ascent * impl.scale;
    face->descent_ = -descent * impl.scale;
    face->lineGap_ = gap * impl.scale;

    // Render every glyph's distance field, then pack them on shelves, tallest first.
    std::vector<PackedGlyph> packed;
    for (char32_t c : AtlasCharacters()) {
        const int index = stbtt_FindGlyphIndex(&impl.info, static_cast<int>(c));
        if (index == 0 && c != U'?') continue;
        PackedGlyph g;
        g.info.codepoint = c;
        g.info.glyphIndex = index;
        int advance = 0, bearing = 0;
        stbtt_GetGlyphHMetrics(&impl.info, index, &advance, &bearing);
        g.info.advance = advance * impl.scale;
        int xoff = 0, yoff = 0;
        g.sdf = stbtt_GetGlyphSDF(&impl.info, impl.scale, index, kPadding, 128, kPixelDistScale, &g.width,
                                  &g.height, &xoff, &yoff);
        if (g.sdf != nullptr) {
            g.info.offset = {static_cast<float>(xoff), static_cast<float>(yoff)};
            g.info.size = {static_cast<float>(g.width), static_cast<float>(g.height)};
        } else {
            g.width = g.height = 0;
        }
        packed.push_back(g);
    }
    std::vector<PackedGlyph*> order;
    for (auto& g : packed) order.push_back(&g);
    std::sort(order.begin(), order.end(),
              [](const PackedGlyph* a, const PackedGlyph* b) { return a->height > b->height; });
    const int width = 1024;
    int x = 1, y = 1, shelf = 0;
    for (PackedGlyph* g : order) {
        if (g->width == 0) continue;
        if (x + g->width + 1 > width) {
            x = 1;
            y += shelf + 1;
            shelf = 0;
        }
        g->x = x;
        g->y = y;
        x += g->width + 1;
        shelf = std::max(shelf, g->height);
    }
    int height = 64;
    while (height < y + shelf + 1) height *= 2;
    face->atlasWidth_ = width;
    face->atlasHeight_ = height;
    face->atlas_.assign(std::size_t(width) * height, 0);
    for (auto& g : packed) {
        if (g.sdf != nullptr) {
            for (int row = 0; row < g.height; ++row) {
                std::copy_n(g.sdf + row * g.width, g.width,
                            face->atlas_.begin() + std::size_t(g.y + row) * width + g.x);
            }
            g.info.uv = {float(g.x) / width, float(g.y) / height, float(g.x + g.width) / width,
                         float(g.y + g.height) / height};
            stbtt_FreeSDF(g.sdf, nullptr);
            g.sdf = nullptr;
        }
        face->glyphs_[g.info.codepoint] = g.info;
    }
    if (face->glyphs_.count(U'?') == 0) {
        error = "Font has no '?' glyph: " + path;
        return nullptr;
    }
    return face;
}

const GlyphInfo& FontFace::Glyph(char32_t c) const {
    auto it = glyphs_.find(c);
    if (it == glyphs_.end()) it = glyphs_.find(U'?');
    return it->second;
}

float FontFace::Kerning(const GlyphInfo& left, const GlyphInfo& right) const {
    return stbtt_GetGlyphKernAdvance(&impl_->info, left.glyphIndex, right.glyphIndex) * impl_->scale;
}

FontLibrary::FontLibrary(const std::string& regularPath, const std::string& boldPath) {
    std::string error;
    regular_ = FontFace::Load(regularPath, error);
    if (!regular_) throw std::runtime_error(error);
    if (!boldPath.empty()) {
        bold_ = FontFace::Load(boldPath, error);
        if (!bold_) throw std::runtime_error(error);
    }
}

FontLibrary& FontLibrary::Shared() {
    static FontLibrary* library = [] {
        std::string searched;
        const std::string regular = FindSystemFontFile(false, &searched);
        if (regular.empty()) {
            throw std::runtime_error("No TrueType font found (looked for " + searched +
                                     "). Install the fonts-dejavu-core package.");
        }
        const std::string bold = FindSystemFontFile(true);
        return new FontLibrary(regular, bold == regular ? std::string() : bold);
    }();
    return *library;
}

std::string FontLibrary::FindFontFile(bool bold, const std::vector<std::string>& preferred,
                                      const std::vector<std::string>& searchRoots, std::string* searched) {
    namespace fs = std::filesystem;
    std::error_code ec;
    for (const auto& path : preferred) {
        if (fs::is_regular_file(path, ec)) return path;
    }
    // Any .ttf under the roots, in a stable order; sans faces first, and for bold, bold faces first.
    std::vector<std::string> found;
    for (const auto& root : searchRoots) {
        if (!fs::is_directory(root, ec)) continue;
        for (auto it =
                 fs::recursive_directory_iterator(root, fs::directory_options::skip_permission_denied, ec);
             !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
            std::string ext = it->path().extension().string();
            std::transform(ext.begin(), ext.end(), ext.begin(),
                           [](unsigned char ch) { return std::tolower(ch); });
            if (ext == ".ttf" && it->is_regular_file(ec)) found.push_back(it->path().string());
        }
    }
    std::sort(found.begin(), found.end());
    auto rank = [bold](const std::string& path) {
        const std::string name = fs::path(path).filename().string();
        const bool isBold = name.find("Bold") != std::string::npos;
        const bool isSans = name.find("Sans") != std::string::npos;
        const bool isStyled =
            name.find("Oblique") != std::string::npos || name.find("Italic") != std::string::npos;
        return (isBold == bold ? 0 : 4) + (isSans ? 0 : 2) + (isStyled ? 1 : 0);
    };
    std::stable_sort(found.begin(), found.end(),
                     [&](const auto& a, const auto& b) { return rank(a) < rank(b); });
    if (!found.empty()) return found.front();
    if (searched != nullptr) {
        searched->clear();
        for (const auto& p : preferred) *searched += p + ", ";
        *searched += "any .ttf under ";
        for (std::size_t i = 0; i < searchRoots.size(); ++i) *searched += (i ? ", " : "") + searchRoots[i];
    }
    return {};
}

std::string FontLibrary::FindSystemFontFile(bool bold, std::string* searched) {
    const std::string dejavu = "/usr/share/fonts/truetype/dejavu/";
    return FindFontFile(bold, {dejavu + (bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf")},
                        {"/usr/share/fonts", "/usr/local/share/fonts"}, searched);
}

}  // namespace Engine
