/*
 * Opens font faces through FreeType and turns characters into metrics, advances and coverage
 * images in whole pixels. Every measurement first selects the size on the face, and advance and
 * render then go through load, which leaves the character in the face's single glyph slot. The
 * next load overwrites that slot, so render copies the pixels out. Size and slot are shared by
 * everyone who holds the typeface.
 */
#include "drawing/typeface.h"

#include <algorithm>
#include <cstdlib>
#include <span>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_DRIVER_H
#include FT_MODULE_H
#include FT_SYNTHESIS_H

namespace platform {

namespace {

// FreeType measures in 64ths of a pixel.
constexpr int UNIT = 64;

int rounded(FT_Pos length)
{
    // Adds half a pixel and rounds down: 95 gives 1 and 96 gives 2.
    return static_cast<int>((length + UNIT / 2) >> 6);
}

FT_Library start_freetype()
{
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0)
        return nullptr;

    // This version of the hinter fits upright stems to the pixel grid too, which keeps small labels crisp.
    const FT_UInt version = TT_INTERPRETER_VERSION_35;
    FT_Property_Set(library, "truetype", "interpreter-version", &version);
    return library;
}

FT_Library freetype()
{
    // Started once, on first use; a failed start is kept as null and not tried again.
    static FT_Library library = start_freetype();
    return library;
}

BYTE coverage_at(const FT_Bitmap& bitmap, int x, int y)
{
    const BYTE* row = bitmap.buffer + std::ptrdiff_t { y } * bitmap.pitch;
    // One bit for each pixel, the leftmost in the highest bit: x = 10 is mask 0x20 of byte 1.
    if (bitmap.pixel_mode == FT_PIXEL_MODE_MONO)
        return row[x / 8] & 0x80 >> x % 8 ? 0xFF : 0;
    return row[x];
}

}

std::shared_ptr<Typeface> Typeface::open(const std::string& path, int index)
{
    FT_Face face = nullptr;
    if (FT_New_Face(freetype(), path.c_str(), index, &face) != 0)
        return nullptr;
    return std::make_shared<Typeface>(face, nullptr);
}

std::shared_ptr<Typeface> Typeface::open(std::shared_ptr<const std::vector<BYTE>> file, int index)
{
    FT_Face face = nullptr;
    if (FT_New_Memory_Face(freetype(), file->data(), std::ssize(*file), index, &face) != 0)
        return nullptr;
    // FreeType reads from these bytes without copying them, so the typeface has to hold them as
    // long as the face is open.
    return std::make_shared<Typeface>(face, std::move(file));
}

Typeface::Typeface(FT_FaceRec_* face, std::shared_ptr<const std::vector<BYTE>> file)
    : face(face)
    , file(std::move(file))
{
}

Typeface::~Typeface()
{
    // The members are destroyed after this body, so the bytes in `file` are still there while the
    // face closes.
    FT_Done_Face(face);
}

std::string Typeface::family() const
{
    return face->family_name ? face->family_name : "";
}

bool Typeface::is_bold() const
{
    return (face->style_flags & FT_STYLE_FLAG_BOLD) != 0;
}

bool Typeface::is_italic() const
{
    return (face->style_flags & FT_STYLE_FLAG_ITALIC) != 0;
}

FontMetrics Typeface::metrics(const FontStyle& style)
{
    // Has to come first, as the face's metrics are those of the size selected last.
    select_size(style.em_size);
    const FT_Size_Metrics& size = face->size->metrics;
    FontMetrics result;
    result.ascent = rounded(size.ascender);
    // FreeType's descender is negative below the baseline; the result counts downwards.
    result.descent = rounded(-size.descender);
    result.underline_thickness = std::max(rounded(FT_MulFix(face->underline_thickness, size.y_scale)), 1);

    // The line keeps clear of the letters where it can, and inside the font's height.
    const int offset = std::max(rounded(FT_MulFix(-face->underline_position, size.y_scale)), 1);
    // With a descent of 3, a thickness of 2 and an offset of 2, the line moves up to 1 and ends at
    // the descent.
    result.underline_offset = std::min(offset, result.descent - result.underline_thickness);
    return result;
}

int Typeface::advance(WCHAR character, const FontStyle& style)
{
    // A negative advance counts as 0, as does a character that cannot be loaded.
    return load(character, style) ? std::max(rounded(face->glyph->advance.x), 0) : 0;
}

GlyphImage Typeface::render(WCHAR character, const FontStyle& style)
{
    if (!load(character, style) || FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) != 0)
        return {};
    const FT_Bitmap& bitmap = face->glyph->bitmap;
    // coverage_at reads only these two layouts; a glyph in another one comes out as an empty
    // image.
    if (bitmap.pixel_mode != FT_PIXEL_MODE_MONO && bitmap.pixel_mode != FT_PIXEL_MODE_GRAY)
        return {};

    GlyphImage image = { face->glyph->bitmap_left, face->glyph->bitmap_top, static_cast<int>(bitmap.width),
        static_cast<int>(bitmap.rows), {} };
    // Rows are stored without the padding of FreeType's pitch, which is why paint_glyph can step
    // by the image's width.
    image.coverage.reserve(size_t { bitmap.width } * bitmap.rows);
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x)
            image.coverage.push_back(coverage_at(bitmap, x, y));
    }
    return image;
}

// A face that comes in fixed sizes takes the nearest one.
void Typeface::select_size(int em_size)
{
    if (em_size == selected_size)
        return;
    selected_size = em_size;
    if (FT_IS_SCALABLE(face)) {
        // A width of 0 means the same as the height.
        FT_Set_Pixel_Sizes(face, 0, em_size);
        return;
    }
    const std::span sizes(face->available_sizes, face->num_fixed_sizes);
    const auto distance = [&](const FT_Bitmap_Size& size) {
        return std::abs(rounded(size.y_ppem) - em_size);
    };
    const auto nearest = std::min_element(sizes.begin(), sizes.end(),
        [&](const FT_Bitmap_Size& a, const FT_Bitmap_Size& b) { return distance(a) < distance(b); });
    // The position in available_sizes is the index FreeType expects. Of two sizes equally near,
    // the first is taken.
    FT_Select_Size(face, static_cast<FT_Int>(nearest - sizes.begin()));
}

bool Typeface::load(WCHAR character, const FontStyle& style)
{
    select_size(style.em_size);
    // A scalable face may carry bitmaps too; they are passed over in favour of the outlines. A
    // face of fixed sizes has nothing but bitmaps.
    if (FT_Load_Char(face, character, FT_IS_SCALABLE(face) ? FT_LOAD_NO_BITMAP : FT_LOAD_DEFAULT) != 0)
        return false;
    // A face that is italic or bold itself is left alone, or the effect would be applied twice.
    // Both change the glyph before it is rendered, and emboldening also widens its advance, so
    // measuring and drawing agree.
    if (style.italic && !is_italic())
        FT_GlyphSlot_Oblique(face->glyph);
    if (style.bold && !is_bold())
        FT_GlyphSlot_Embolden(face->glyph);
    return true;
}

}
