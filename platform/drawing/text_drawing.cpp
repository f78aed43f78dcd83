// Measuring and drawing text with the font of a device context.
#include "drawing/device_context.h"
#include "drawing/text_lines.h"
#include "platform/windows.h"

#include <map>

using namespace platform;

namespace {

// Points are 72 to the inch, so selected_font turns this size into pixels with the screen's own
// dots per inch.
constexpr int SYSTEM_FONT_POINTS = 9;
constexpr int POINTS_PER_INCH = 72;

// By their size in pixels, which follows the screen's density.
struct SystemFonts : std::map<int, std::unique_ptr<Font>> { };

// A font that was deleted while selected leaves the context with the system font.
const Font* selected_font(HDC handle)
{
    const DeviceContext* context = find_device_context(handle);
    if (!context)
        return nullptr;
    if (const Font* font = table_of<HFONT, Font>().find(context->font))
        return font;

    // Multiplying before dividing keeps the whole-number arithmetic from losing the size: 9 * 96 /
    // 72 gives 12 pixels, and 24 at 192 dots per inch.
    const int size = SYSTEM_FONT_POINTS * GetDeviceCaps(handle, LOGPIXELSY) / POINTS_PER_INCH;
    // The reference is to the map's own slot, which is empty the first time a size is asked for.
    // The font made below therefore stays there for later calls at the same size.
    std::unique_ptr<Font>& font = immortal<SystemFonts>()[size];
    if (!font)
        font = Font::create({ .lfHeight = -size, .lfFaceName = u"Tahoma" });
    return font.get();
}

// A negative length stands for a zero-terminated text.
std::u16string_view view_of(LPCWSTR text, int length)
{
    if (!text)
        return {};
    return length < 0 ? std::u16string_view(text) : std::u16string_view(text, length);
}

// With the green channel moved to the upper half, one multiplication weights all three channels.
Pixel blend(Pixel color, Pixel background, BYTE coverage)
{
    // Blue sits in bits 0 to 4, red in 11 to 15 and green in 21 to 26, each with at least five
    // free bits above it. A channel times 32 still fits there: green's 63 * 32 + 16 is 2032, below
    // the 2048 at which it would overflow.
    constexpr std::uint32_t CHANNELS = 0x07E0F81F;
    // Half of 32 for each channel, so that the shift by 5 rounds to the nearest value instead of
    // down.
    constexpr std::uint32_t HALVES = 0x02008010;
    const auto spread = [](std::uint32_t pixel) { return (pixel << 16 | pixel) & CHANNELS; };
    // Maps 0..255 to 0..32: 3 gives 0, 128 gives 16 and 255 gives 32. The ends are exact, so no
    // coverage leaves the background as it was and full coverage gives the pure ink.
    const std::uint32_t weight = (coverage + 4) >> 3;
    const std::uint32_t sum = spread(color) * weight + spread(background) * (32 - weight) + HALVES;
    const std::uint32_t mixed = sum >> 5 & CHANNELS;
    // Green drops back to bits 5 to 10, and the cast throws away the upper half.
    return static_cast<Pixel>(mixed >> 16 | mixed);
}

// Paints finished lines into one block of pixels. It keeps references to the context, the font and
// the block, so it must not outlive them.
class LinePainter {
public:
    LinePainter(const DeviceContext& context, const Font& font, const PixelBlock& block)
        : context(context)
        , font(font)
        , block(block)
        , color(to_pixel(context.text_color))
    {
    }

    void paint(const TextLine& line, std::int64_t x, std::int64_t y) const
    {
        // Leaves out lines wholly above or below the block. With a height of 15 and a block from
        // 0, a line at -15 is skipped and one at -14 is painted.
        if (y >= block.area.bottom || y + font.height() <= block.area.top)
            return;
        // The background has to come before the glyphs, which are blended with the pixels they
        // find.
        if (context.background_mode == OPAQUE)
            block.fill(rect_at(x, y, line.width, font.height()), to_pixel(context.background_color));

        const FontMetrics& metrics = font.metrics();
        const std::int64_t baseline = y + metrics.ascent;
        const std::int64_t end = paint_characters(line.text, x, baseline);
        if (line.has_ellipsis)
            paint_characters(ELLIPSIS, end, baseline);
        if (font.style().underline) {
            const std::int64_t top = baseline + metrics.underline_offset;
            block.fill(rect_at(x, top, line.width, metrics.underline_thickness), color);
        }
    }

private:
    // Answers where the pen ends. Glyphs too far off to reach into the block are not even rendered.
    std::int64_t paint_characters(std::u16string_view text, std::int64_t pen, std::int64_t baseline) const
    {
        // A glyph may stick out beyond its advance, so a font height is allowed on either side.
        // With a reach of 15 and a block from 0, a character 7 wide is skipped at pen -22 and
        // painted at -21.
        const int reach = font.height();
        for (const WCHAR character : text) {
            const int advance = font.advance(character);
            if (pen + advance + reach > block.area.left && pen - reach < block.area.right) {
                const GlyphImage& image = font.image(character);
                paint_glyph(
                    image, rect_at(pen + image.left, baseline - image.top, image.width, image.height));
            }
            // Skipped characters move the pen too, or the ellipsis and the later glyphs would
            // shift with the clipping.
            pen += advance;
        }
        return pen;
    }

    void paint_glyph(const GlyphImage& image, const RECT& place) const
    {
        const RECT part = intersection(place, block.area);
        for (int y = part.top; y < part.bottom; ++y) {
            // Both rows start at the clipped left edge. A glyph placed at -2 in a block from 0
            // begins with its column 2.
            const BYTE* coverage = &image.coverage[(y - place.top) * image.width + (part.left - place.left)];
            Pixel* pixels = block.at(part.left, y);
            std::transform(pixels, pixels + width_of(part), coverage, pixels,
                [ink = color](Pixel pixel, BYTE share) { return blend(ink, pixel, share); });
        }
    }

    const DeviceContext& context;
    const Font& font;
    const PixelBlock& block;
    Pixel color;
};

// Centring wins when both flags are set. A negative spare moves the start outside the box: -10
// gives -5 centred and -10 at the end.
std::int64_t aligned_offset(std::int64_t spare, UINT format, UINT centre_flag, UINT end_flag)
{
    if (format & centre_flag)
        return spare / 2;
    return format & end_flag ? spare : 0;
}

std::int64_t widest(const std::vector<TextLine>& lines)
{
    std::int64_t width = 0;
    for (const TextLine& line : lines)
        width = std::max(width, line.width);
    return width;
}

}

BOOL GetTextMetrics(HDC context, TEXTMETRIC* metrics)
{
    const Font* font = selected_font(context);
    if (!font || !metrics)
        return FALSE;
    *metrics = { font->height(), font->metrics().descent };
    return TRUE;
}

BOOL GetTextExtentExPoint(
    HDC context, LPCWSTR text, int length, int max_extent, int* fit, int* extents, SIZE* size)
{
    const Font* font = selected_font(context);
    if (!font)
        return FALSE;

    std::int64_t width = 0;
    int fitting = 0;
    // The loop goes on past max_extent because extents and size cover the whole text. With
    // advances of 7 and a limit of 20, the widths 7, 14 and 21 give a fit of 2.
    for (const WCHAR character : view_of(text, length)) {
        width += font->advance(character);
        if (width <= max_extent)
            ++fitting;
        if (extents)
            *extents++ = saturated(width);
    }
    if (fit)
        *fit = fitting;
    if (size)
        *size = { saturated(width), font->height() };
    return TRUE;
}

int DrawText(HDC context, LPCWSTR text, int length, RECT* rect, UINT format)
{
    const Font* font = selected_font(context);
    if (!font || !rect)
        return 0;
    // Widened before subtracting, as the distance between two far edges can exceed 32 bits.
    const std::int64_t width = std::int64_t { rect->right } - rect->left;
    const std::int64_t height = std::int64_t { rect->bottom } - rect->top;
    std::vector<TextLine> lines = break_into_lines(*font, view_of(text, length), width, format);
    // Measuring ends here, before any line is shortened or dropped, so it reports the full text.
    if (format & DT_CALCRECT) {
        *rect = rect_at(rect->left, rect->top, widest(lines), std::ssize(lines) * font->height());
        return saturated(std::ssize(lines) * font->height());
    }

    shorten_lines(lines, *font, width, height, format);
    // Counted after shortening, so that only the lines left are aligned. Two lines of 15 in a box
    // of 40 start at 5 with DT_VCENTER and at 10 with DT_BOTTOM.
    const std::int64_t text_height = std::ssize(lines) * font->height();
    // A font was found above, which takes a context, so the handle needs no second check.
    DeviceContext& target = *find_device_context(context);
    target.change_pixels(*rect, [&](const PixelBlock& block) {
        const LinePainter painter(target, *font, block);
        std::int64_t y = rect->top + aligned_offset(height - text_height, format, DT_VCENTER, DT_BOTTOM);
        for (const TextLine& line : lines) {
            // A shortened line that is still too wide shows its start.
            const std::int64_t spare = line.has_ellipsis && line.width > width ? 0 : width - line.width;
            painter.paint(line, rect->left + aligned_offset(spare, format, DT_CENTER, DT_RIGHT), y);
            y += font->height();
        }
    });
    return saturated(text_height);
}
