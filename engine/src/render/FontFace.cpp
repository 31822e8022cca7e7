/*
 * Opens font files with FreeType and answers metrics, kerning and 8-bit glyph bitmaps for a pixel
 * size. `get` caches faces in a static map, so callers share one face per full path, while a file
 * that failed is tried again at the next request. A FreeType face has one current size, so the
 * queries select theirs before they read from it, and results are copied out before another call
 * can replace them.
 */
#include "engine/render/FontFace.hpp"

#include "engine/io/FileUtils.hpp"
#include "engine/io/LoadFailures.hpp"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_GLYPH_H
#include FT_STROKER_H

#include <algorithm>
#include <cstring>
#include <unordered_map>

namespace engine {

namespace {

constexpr int MAX_PIXEL_SIZE = 1024;

FT_Library library() {
    // Started once, at the first call; a failure is remembered as null and not retried. Nothing
    // here closes the library, so faces still cached at exit are released while it exists.
    static FT_Library handle = [] {
        FT_Library made = nullptr;
        return FT_Init_FreeType(&made) == 0 ? made : nullptr;
    }();
    return handle;
}

RefPtr<FontFace> refuse(const std::string& path, const std::string& problem) {
    LoadFailures::record(path, problem);
    return nullptr;
}

// FreeType counts in 64ths of a pixel: 96 becomes 1.5.
float fromFixed(FT_Pos value) { return static_cast<float>(value) / 64.0f; }

// Copies an 8-bit FreeType bitmap (rows may be padded, pitch may be negative).
void copyBitmap(const FT_Bitmap& bitmap, FontFace::GlyphBitmap& out) {
    out.width = static_cast<int>(bitmap.width);
    out.height = static_cast<int>(bitmap.rows);
    out.coverage.assign(static_cast<size_t>(out.width) * out.height, 0);
    for (int y = 0; y < out.height; ++y) {
        // With a negative pitch the bottom row comes first in memory. For three rows at pitch -4,
        // row 0 is read from offset 8 and row 2 from offset 0.
        const unsigned char* row = bitmap.pitch >= 0 ? bitmap.buffer + y * bitmap.pitch
                                                     : bitmap.buffer + (out.height - 1 - y) * -bitmap.pitch;
        std::memcpy(out.coverage.data() + static_cast<size_t>(y) * out.width, row, out.width);
    }
}

} // namespace

struct FontFace::Impl {
    std::string bytes; // FreeType reads the face from this memory for as long as it is open
    FT_Face face = nullptr;
    FT_Stroker stroker = nullptr;
    int selectedSize = 0;

    // This body runs before the members are destroyed, so `bytes` is still there when the face
    // closes. The null tests serve an Impl dropped halfway through `get`.
    ~Impl() {
        if (stroker) FT_Stroker_Done(stroker);
        if (face) FT_Done_Face(face);
    }
};

FontFace::FontFace(std::string file, std::unique_ptr<Impl> impl) : _file(std::move(file)), _impl(std::move(impl)) {}

// Defined here because destroying the unique_ptr needs the complete Impl.
FontFace::~FontFace() = default;

RefPtr<FontFace> FontFace::get(const std::string& fontFile) {
    static std::unordered_map<std::string, RefPtr<FontFace>> faces; // by full path
    const std::string path = FileUtils::getInstance()->fullPathForFilename(fontFile);
    // Two names that resolve to the same path get the same face, which keeps the file name of the
    // first request.
    if (auto found = faces.find(path); found != faces.end()) return found->second;
    if (!library()) return refuse(path, "the font library did not start");
    FileUtils::FileRead read = FileUtils::getInstance()->readFile(path);
    if (read.status != FileUtils::ReadStatus::READ) return refuse(path, read.failure());
    if (read.data.empty()) return refuse(path, "empty");

    auto impl = std::make_unique<Impl>();
    impl->bytes = std::move(read.data);
    // Taken after the move, from the string that lives as long as the face.
    const auto* data = reinterpret_cast<const FT_Byte*>(impl->bytes.data());
    if (FT_New_Memory_Face(library(), data, static_cast<FT_Long>(impl->bytes.size()), 0, &impl->face) != 0) {
        impl->face = nullptr;
        return refuse(path, "not a font file");
    }
    // Bitmap-only fonts are refused, because `renderGlyph` loads outlines and sizes are free.
    if (!FT_IS_SCALABLE(impl->face)) return refuse(path, "not a scalable font");
    FT_Select_Charmap(impl->face, FT_ENCODING_UNICODE);
    // Without a stroker the font still works; `renderGlyph` then draws outlined glyphs plain.
    if (FT_Stroker_New(library(), &impl->stroker) != 0) impl->stroker = nullptr;

    RefPtr<FontFace> face(new FontFace(fontFile, std::move(impl)));
    faces.emplace(path, face);
    return face;
}

void FontFace::selectSize(int pixelSize) {
    // 0 becomes 1 and 5000 becomes 1024. As the result is at least 1, it differs from the initial
    // `selectedSize` of 0 and the first call does set the size.
    pixelSize = std::clamp(pixelSize, 1, MAX_PIXEL_SIZE);
    if (_impl->selectedSize == pixelSize) return;
    FT_Set_Pixel_Sizes(_impl->face, 0, static_cast<FT_UInt>(pixelSize));
    _impl->selectedSize = pixelSize;
}

FontFace::Metrics FontFace::getMetrics(int pixelSize) {
    selectSize(pixelSize);
    const FT_Size_Metrics& metrics = _impl->face->size->metrics;
    return {fromFixed(metrics.ascender), fromFixed(metrics.descender), fromFixed(metrics.height)};
}

float FontFace::getKerning(int pixelSize, char32_t left, char32_t right) {
    if (!FT_HAS_KERNING(_impl->face)) return 0.0f;
    selectSize(pixelSize);
    FT_Vector kerning{0, 0};
    const FT_UInt a = FT_Get_Char_Index(_impl->face, left), b = FT_Get_Char_Index(_impl->face, right);
    if (FT_Get_Kerning(_impl->face, a, b, FT_KERNING_DEFAULT, &kerning) != 0) return 0.0f;
    return fromFixed(kerning.x);
}

bool FontFace::renderGlyph(int pixelSize, char32_t codepoint, int outline, GlyphBitmap& out) {
    selectSize(pixelSize);
    FT_Face face = _impl->face;
    // Embedded bitmaps are skipped so that the glyph arrives as an outline, which the stroker
    // needs.
    if (FT_Load_Char(face, codepoint, FT_LOAD_DEFAULT | FT_LOAD_NO_BITMAP) != 0) return false;
    // Taken before stroking, so an outline does not widen the spacing. It is already written if a
    // later step answers false.
    out.advance = fromFixed(face->glyph->advance.x);

    FT_Glyph glyph = nullptr;
    if (FT_Get_Glyph(face->glyph, &glyph) != 0) return false;
    if (outline > 0 && _impl->stroker && glyph->format == FT_GLYPH_FORMAT_OUTLINE) {
        // The radius is in 64ths of a pixel: an outline of 2 passes 128 and grows the shape two
        // pixels on each side.
        FT_Stroker_Set(_impl->stroker, static_cast<FT_Fixed>(outline) * 64, FT_STROKER_LINECAP_ROUND,
                       FT_STROKER_LINEJOIN_ROUND, 0);
        // Asks for the outside border and replaces the glyph with it. Filled, that is a fattened
        // silhouette, not a hollow ring.
        FT_Glyph_StrokeBorder(&glyph, _impl->stroker, 0, 1);
    }
    // On success the old glyph is freed and `glyph` points to the bitmap glyph. On failure it is
    // unchanged and still has to be released here.
    if (FT_Glyph_To_Bitmap(&glyph, FT_RENDER_MODE_NORMAL, nullptr, 1) != 0) {
        FT_Done_Glyph(glyph);
        return false;
    }
    auto* bitmapGlyph = reinterpret_cast<FT_BitmapGlyph>(glyph);
    copyBitmap(bitmapGlyph->bitmap, out);
    out.left = bitmapGlyph->left;
    out.top = bitmapGlyph->top;
    FT_Done_Glyph(glyph);
    return true;
}

} // namespace engine
