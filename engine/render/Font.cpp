// Font loading and SDF atlas building with stb_truetype; this file holds the library's implementation.
#include "engine/render/Font.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <future>
#include <iterator>
#include <stdexcept>
#include <string>

#include <unistd.h>

#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>

#include "engine/core/Fnv1a.h"

namespace {
// Browsers without shared memory have no threads: there the work runs when its result is asked for.
#ifdef __EMSCRIPTEN__
constexpr std::launch PrepareLaunch = std::launch::deferred;
#else
// Turns a TrueType file into a signed-distance-field atlas with per-glyph metrics, measured in
// pixels at the base size. Load reads the font bytes, derives the scale and vertical metrics, then
// fills the glyph table and pixels through ReadCache or, failing that, BuildAtlas followed by
// WriteCache. The font bytes stay in memory even after a cache hit, because Kerning still reads
// them. FontLibrary picks font files and loads the regular and bold faces side by side; its shared
// instance reads the cache folder once, so SetCacheFolder has to come before the first call of
// Current.
constexpr std::launch PrepareLaunch = std::launch::async;
#endif
}  // namespace

namespace Engine {

// info keeps a pointer into ttf, so the buffer must not be resized or replaced once stbtt_InitFont
// has run.
struct FontFace::Impl {
    std::vector<unsigned char> ttf;
    stbtt_fontinfo info{};
    float scale = 1.0f;
};

// Defined here because destroying the unique_ptr needs the complete Impl, which the header only
// declares.
FontFace::~FontFace() = default;

namespace {

// Characters the atlas holds: printable ASCII, Latin-1, and the punctuation and symbols a game uses.
std::vector<char32_t> AtlasCharacters() {
    // The order counts as well as the contents: CharactersHash covers this list, so an edit makes
    // stored atlases stale. The gap from 127 to 159 holds control characters.
    std::vector<char32_t> chars;
    for (char32_t c = 32; c < 127; ++c) chars.push_back(c);
    for (char32_t c = 160; c < 256; ++c) chars.push_back(c);
    for (char32_t c : {0x2013, 0x2014, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2026, 0x20AC, 0x2190, 0x2191,
                       0x2192, 0x2193, 0x2605, 0x2665, 0x2713, 0x2717, 0x221E, 0xFFFD})
        chars.push_back(c);
    return chars;
}

// A glyph between rendering and packing. sdf is stb_truetype's allocation, released once its
// pixels are copied, and stays null for a blank glyph.
struct PackedGlyph {
    GlyphInfo info;
    int width = 0, height = 0;
    unsigned char* sdf = nullptr;
    int x = 0, y = 0;
};

}  // namespace

std::unique_ptr<FontFace> FontFace::Load(const std::string& path, std::string& error,
                                         const std::filesystem::path& cacheFolder) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "Cannot open font file " + path;
        return nullptr;
    }
    auto face = std::unique_ptr<FontFace>(new FontFace());
    face->impl_ = std::make_unique<Impl>();
    Impl& impl = *face->impl_;
    // Read at its size: grown byte by byte, the buffer would hold a third more than the font.
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    in.seekg(0, std::ios::beg);
    // tellg gives -1 on failure, which becomes an empty buffer here and is rejected below like any
    // other file that is too short.
    impl.ttf.resize(size > 0 ? static_cast<std::size_t>(size) : 0);
    if (!in.read(reinterpret_cast<char*>(impl.ttf.data()), static_cast<std::streamsize>(impl.ttf.size())))
        impl.ttf.clear();
    // Very short data is refused before stb_truetype looks at its leading bytes. Index 0 takes the
    // first font when the file is a collection.
    const int offset = impl.ttf.size() < 12 ? -1 : stbtt_GetFontOffsetForIndex(impl.ttf.data(), 0);
    if (offset < 0 || !stbtt_InitFont(&impl.info, impl.ttf.data(), offset)) {
        error = "Not a TrueType font: " + path;
        return nullptr;
    }
    face->path_ = path;
    // Maps font units so that ascent to descent spans the 48 base pixels. With an ascent of 1900
    // and a descent of -500 the scale is 48 / 2400 = 0.02, giving 38 pixels above the baseline and
    // 10 below.
    impl.scale = stbtt_ScaleForPixelHeight(&impl.info, DefaultBaseSize);
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&impl.info, &ascent, &descent, &gap);
    face->ascent_ = ascent * impl.scale;
    // The font stores the descent as a negative number; the sign is turned because Descent()
    // promises a positive distance.
    face->descent_ = -descent * impl.scale;
    face->lineGap_ = gap * impl.scale;

    // An empty path stands for "no cache" in the two tests that follow.
    const std::filesystem::path cache =
        cacheFolder.empty() ? std::filesystem::path() : CacheFile(cacheFolder, path, impl.ttf);
    if (cache.empty() || !face->ReadCache(cache)) {
        face->BuildAtlas();
        if (!cache.empty()) face->WriteCache(cache);
    }
    // Glyph falls back to '?' without checking that it exists, so no face may leave here without
    // one. BuildAtlas adds it in every case, but a glyph set read from a cache has not been
    // checked for it.
    if (face->glyphs_.count(U'?') == 0) {
        error = "Font has no '?' glyph: " + path;
        return nullptr;
    }
    return face;
}

void FontFace::BuildAtlas() {
    Impl& impl = *impl_;
    // Render every glyph's distance field, then pack them on shelves, tallest first.
    std::vector<PackedGlyph> packed;
    for (char32_t c : AtlasCharacters()) {
        const int index = stbtt_FindGlyphIndex(&impl.info, static_cast<int>(c));
        // Index 0 means the font lacks the character. Such characters are left out so that
        // HasGlyph is truthful, except '?', which the fallback in Glyph needs.
        if (index == 0 && c != U'?') continue;
        PackedGlyph g;
        g.info.codepoint = c;
        g.info.glyphIndex = index;
        int advance = 0, bearing = 0;
        stbtt_GetGlyphHMetrics(&impl.info, index, &advance, &bearing);
        g.info.advance = advance * impl.scale;
        int xoff = 0, yoff = 0;
        // The outline gets the value 128, and each pixel outward takes off 128 / 6, about 21.3.
        // The field thus reaches 0 just where the 6 pixels of padding end; changing Padding alone
        // keeps this true, as PixelDistScale is derived from it.
        g.sdf = stbtt_GetGlyphSDF(&impl.info, impl.scale, index, Padding, 128, PixelDistScale, &g.width,
                                  &g.height, &xoff, &yoff);
        if (g.sdf != nullptr) {
            // Offset and size include the padding, so the quad is larger than the visible shape.
            g.info.offset = {static_cast<float>(xoff), static_cast<float>(yoff)};
            g.info.size = {static_cast<float>(g.width), static_cast<float>(g.height)};
        } else {
            // A blank glyph such as the space has no field. It is still kept for its advance, and
            // the zero width makes the packer pass over it.
            g.width = g.height = 0;
        }
        packed.push_back(g);
    }
    // These pointers refer into packed, which must not grow from here on.
    std::vector<PackedGlyph*> order;
    for (auto& g : packed) order.push_back(&g);
    std::sort(order.begin(), order.end(),
              [](const PackedGlyph* a, const PackedGlyph* b) { return a->height > b->height; });
    const int width = 1024;
    int x = 1, y = 1, shelf = 0;
    for (PackedGlyph* g : order) {
        if (g->width == 0) continue;
        // Starts a new shelf when the glyph and its one-texel gap do not fit. At x = 1000 a glyph
        // 30 wide would need 1031 of 1024 texels, so x returns to 1 and y moves down by the shelf
        // height plus 1.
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
    // Doubles until the last shelf fits with a gap below it: y = 300 with a shelf of 50 needs 351
    // rows, so 64 grows to 512.
    int height = 64;
    while (height < y + shelf + 1) height *= 2;
    atlasWidth_ = width;
    atlasHeight_ = height;
    // Zero is the farthest "outside" value, so the gaps between glyphs draw as empty.
    atlas_.assign(std::size_t(width) * height, 0);
    for (auto& g : packed) {
        if (g.sdf != nullptr) {
            for (int row = 0; row < g.height; ++row) {
                std::copy_n(g.sdf + row * g.width, g.width,
                            atlas_.begin() + std::size_t(g.y + row) * width + g.x);
            }
            // The casts avoid integer division. A glyph at x = 1 with a width of 62 gets u from
            // 1/1024 to 63/1024.
            g.info.uv = {float(g.x) / width, float(g.y) / height, float(g.x + g.width) / width,
                         float(g.y + g.height) / height};
            stbtt_FreeSDF(g.sdf, nullptr);
            g.sdf = nullptr;
        }
        glyphs_[g.info.codepoint] = g.info;
    }
}

namespace {

// Glyph atlases stored between runs: a header naming the font's contents and the atlas settings,
// the metrics, the glyphs and the pixels. Any difference in the header makes Load build anew.
constexpr char CacheMagic[8] = {'S', 'F', 'S', 'D', 'F', '0', '0', '1'};

// Written to disk as raw memory, followed by raw GlyphInfo records. A change to the layout of
// either struct needs a new CacheMagic, since the other header fields do not describe layout.
struct CacheHeader {
    char magic[8];
    std::uint64_t fontHash;
    std::uint64_t fontSize;
    std::uint64_t charactersHash;
    float baseSize, pixelDistScale;
    std::int32_t padding, width, height, glyphCount;
    float ascent, descent, lineGap;
};

std::uint64_t CharactersHash() {
    const std::vector<char32_t> chars = AtlasCharacters();
    return Fnv1a(chars.data(), chars.size() * sizeof(char32_t));
}

}  // namespace

// The content hash is part of the name, so an updated font with the same file name gets a cache
// file of its own.
std::filesystem::path FontFace::CacheFile(const std::filesystem::path& cacheFolder, const std::string& path,
                                          const std::vector<unsigned char>& ttf) {
    // Holds a dash, 16 hex digits, ".sdf" and the terminator: 22 bytes.
    char name[32];
    std::snprintf(name, sizeof name, "-%016llx.sdf",
                  static_cast<unsigned long long>(Fnv1a(ttf.data(), ttf.size())));
    return cacheFolder / (std::filesystem::path(path).stem().string() + name);
}

// Returns false without touching the face, so Load can go on to BuildAtlas from a clean state.
bool FontFace::ReadCache(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    CacheHeader header{};
    if (!in || !in.read(reinterpret_cast<char*>(&header), sizeof header)) return false;
    const std::vector<unsigned char>& ttf = impl_->ttf;
    // The limits on width, height and glyph count come before the allocations, so a damaged header
    // cannot ask for a huge buffer: the pixels stay within 8192 * 8192 bytes, 64 MiB.
    if (std::memcmp(header.magic, CacheMagic, sizeof CacheMagic) != 0 ||
        header.fontHash != Fnv1a(ttf.data(), ttf.size()) || header.fontSize != ttf.size() ||
        header.charactersHash != CharactersHash() || header.baseSize != DefaultBaseSize ||
        header.pixelDistScale != PixelDistScale || header.padding != Padding || header.width <= 0 ||
        header.height <= 0 || header.width > 8192 || header.height > 8192 || header.glyphCount <= 0 ||
        header.glyphCount > 100000)
        return false;
    std::vector<GlyphInfo> glyphs(static_cast<std::size_t>(header.glyphCount));
    std::vector<unsigned char> pixels(static_cast<std::size_t>(header.width) * header.height);
    // The file must hold exactly the announced data. A short read fails, and so does any byte left
    // over after the pixels.
    if (!in.read(reinterpret_cast<char*>(glyphs.data()),
                 static_cast<std::streamsize>(glyphs.size() * sizeof(GlyphInfo))) ||
        !in.read(reinterpret_cast<char*>(pixels.data()), static_cast<std::streamsize>(pixels.size())) ||
        in.peek() != std::char_traits<char>::eof())
        return false;
    glyphs_.clear();
    for (const GlyphInfo& g : glyphs) glyphs_[g.codepoint] = g;
    atlasWidth_ = header.width;
    atlasHeight_ = header.height;
    atlas_ = std::move(pixels);
    return true;
}

void FontFace::WriteCache(const std::filesystem::path& file) const {
    // Collects failures that are then ignored: without a stored atlas the next start merely builds
    // it again.
    std::error_code error;
    std::filesystem::create_directories(file.parent_path(), error);
    CacheHeader header{};
    std::memcpy(header.magic, CacheMagic, sizeof CacheMagic);
    header.fontHash = Fnv1a(impl_->ttf.data(), impl_->ttf.size());
    header.fontSize = impl_->ttf.size();
    header.charactersHash = CharactersHash();
    header.baseSize = DefaultBaseSize;
    header.pixelDistScale = PixelDistScale;
    header.padding = Padding;
    header.width = atlasWidth_;
    header.height = atlasHeight_;
    header.glyphCount = static_cast<std::int32_t>(glyphs_.size());
    header.ascent = ascent_;
    header.descent = descent_;
    header.lineGap = lineGap_;
    // Copied into one contiguous block for writing. The map's arbitrary order does no harm, as
    // ReadCache files each record under its codepoint.
    std::vector<GlyphInfo> glyphs;
    for (const auto& [c, g] : glyphs_) glyphs.push_back(g);
    // Written aside and renamed, so a reader never meets half a file.
    std::filesystem::path temporary = file;
    // Named after the process: tools start side by side and may write the same atlas at once.
    temporary += ".tmp-" + std::to_string(::getpid());
    {
        // The enclosing block closes the stream before the rename below.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(&header), sizeof header);
        out.write(reinterpret_cast<const char*>(glyphs.data()),
                  static_cast<std::streamsize>(glyphs.size() * sizeof(GlyphInfo)));
        out.write(reinterpret_cast<const char*>(atlas_.data()), static_cast<std::streamsize>(atlas_.size()));
        if (!out) {
            // Closed first because some platforms refuse to remove an open file.
            out.close();
            std::filesystem::remove(temporary, error);
            return;
        }
    }
    std::filesystem::rename(temporary, file, error);
}

// The reference stays valid for the life of the face, since nothing changes the glyph table after
// Load.
const GlyphInfo& FontFace::Glyph(char32_t c) const {
    auto it = glyphs_.find(c);
    if (it == glyphs_.end()) it = glyphs_.find(U'?');
    return it->second;
}

// Looks pairs up by glyph index, so both glyphs must come from this face. The result is usually
// zero or negative, pulling the right glyph closer.
float FontFace::Kerning(const GlyphInfo& left, const GlyphInfo& right) const {
    return stbtt_GetGlyphKernAdvance(&impl_->info, left.glyphIndex, right.glyphIndex) * impl_->scale;
}

namespace {
// A function-local static is constructed on first use, so it is ready even if called during the
// start-up of other statics.
std::filesystem::path& CacheFolderSlot() {
    static std::filesystem::path folder;
    return folder;
}
}  // namespace

void FontLibrary::SetCacheFolder(const std::filesystem::path& folder) {
    CacheFolderSlot() = folder;
}

FontLibrary::FontLibrary(const std::string& regularPath, const std::string& boldPath,
                         const std::filesystem::path& cacheFolder) {
    // The two faces are independent: the bold one is made on a second thread meanwhile.
    std::string boldError;
    // Declared after boldError on purpose: the task writes to that string by reference, and a
    // future from std::async waits for its task on destruction, which happens before the string is
    // destroyed.
    std::future<std::unique_ptr<FontFace>> bold;
    if (!boldPath.empty())
        bold = std::async(PrepareLaunch, [&] { return FontFace::Load(boldPath, boldError, cacheFolder); });
    std::string error;
    regular_ = FontFace::Load(regularPath, error, cacheFolder);
    // Waits for the second thread, or runs the deferred load right here. Only after this may
    // boldError be read.
    if (bold.valid()) bold_ = bold.get();
    if (!regular_) throw std::runtime_error(error);
    if (!boldPath.empty() && !bold_) throw std::runtime_error(boldError);
}

// The static's initialisation is thread-safe, and if it throws, the next call tries again. The
// library is never deleted, so it stays usable while other statics are being destroyed.
FontLibrary& FontLibrary::Current() {
    static FontLibrary* library = [] {
        std::string searched;
        const std::string regular = FindSystemFontFile(false, &searched);
        if (regular.empty()) {
            throw std::runtime_error("No TrueType font found (looked for " + searched +
                                     "). Install the fonts-dejavu-core package.");
        }
        const std::string bold = FindSystemFontFile(true);
        // When the bold search ends at the regular file, an empty bold path avoids a second
        // identical atlas, and Face returns the regular face for both.
        return new FontLibrary(regular, bold == regular ? std::string() : bold, CacheFolderSlot());
    }();
    return *library;
}

std::string FontLibrary::FindFontFile(bool bold, const std::vector<std::string>& preferred,
                                      const std::vector<std::string>& searchRoots, std::string* searched) {
    namespace fs = std::filesystem;
    // File system errors land here instead of being thrown; an unreadable path simply counts as
    // not found.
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
    // Directory order is unspecified. Sorting by path first, then stably by rank, makes equal
    // candidates resolve the same way on each run.
    std::sort(found.begin(), found.end());
    auto rank = [bold](const std::string& path) {
        const std::string name = fs::path(path).filename().string();
        const bool isBold = name.find("Bold") != std::string::npos;
        const bool isSans = name.find("Sans") != std::string::npos;
        const bool isStyled =
            name.find("Oblique") != std::string::npos || name.find("Italic") != std::string::npos;
        // Lowest wins; weight outranks sans, which outranks upright. Asking for bold,
        // DejaVuSans-Bold scores 0, DejaVuSans-BoldOblique 1, DejaVuSerif-Bold 2 and DejaVuSans 4,
        // so a regular face is still returned when no bold one exists.
        return (isBold == bold ? 0 : 4) + (isSans ? 0 : 2) + (isStyled ? 1 : 0);
    };
    std::stable_sort(found.begin(), found.end(),
                     [&](const auto& a, const auto& b) { return rank(a) < rank(b); });
    if (!found.empty()) return found.front();
    // Filled only on failure, as text for an error message: the preferred paths first, then the
    // roots.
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
