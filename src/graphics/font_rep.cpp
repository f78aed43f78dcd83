#include "graphics/font_rep.h"

#include "core/log.h"
#include "core/stopwatch.h"
#include "graphics/scoped_device_context.h"
#include "graphics/span_ops.h"

#include <utility>

namespace tarvesk {

namespace {

// Sizes are converted at this density on every screen; the description's multiplier does the rest.
constexpr double DESIGN_DPI = 96;
constexpr double POINTS_PER_INCH = 72;

constexpr size_t TYPICAL_TEXT_LENGTH = 100;

// With a null font the context keeps the one it has.
class FontSelection : NonCopyable {
public:
    FontSelection(HDC context, HFONT font)
        : context(context)
        , previous(SelectObject(context, font))
    {
    }

    ~FontSelection() { SelectObject(context, previous); }

private:
    HDC context;
    HGDIOBJ previous;
};

LOGFONT logical_font(const FontDesc& desc)
{
    LOGFONT font;
    font.lfHeight = truncate_to_int(-DESIGN_DPI * desc.size * desc.multiplier / POINTS_PER_INCH);
    font.lfWeight = desc.bold ? FW_BOLD : FW_NORMAL;
    font.lfItalic = desc.italic;
    font.lfUnderline = desc.underline;
    font.lfCharSet = DEFAULT_CHARSET;
    font.lfQuality = CLEARTYPE_QUALITY;
    desc.face.copy(font.lfFaceName, LF_FACESIZE - 1);
    return font;
}

UINT alignment_flags(HAlign halign, VAlign valign)
{
    constexpr UINT HORIZONTAL[] = { DT_LEFT, DT_CENTER, DT_RIGHT, DT_LEFT };
    constexpr UINT VERTICAL[] = { DT_TOP, DT_VCENTER, DT_BOTTOM };
    return HORIZONTAL[static_cast<int>(halign)] | VERTICAL[static_cast<int>(valign)];
}

int length_of(std::u16string_view text)
{
    return static_cast<int>(text.size());
}

// The platform draws text only on bitmap surfaces, so all text passes through this one. Null on failure.
HalSurface* text_surface_for(IntPair size)
{
    static std::unique_ptr<HalSurface> surface;
    const IntPair needed = pair_max(size_of(surface.get()), size);
    if (needed != size_of(surface.get())) {
        surface.reset();
        surface = create_bitmap_surface(needed.x, needed.y);
    }
    return surface.get();
}

void draw_transparently(HDC context, HFONT font, Rgba color, std::u16string_view text, RECT box, UINT flags)
{
    const COLORREF previous_color = SetTextColor(context, to_colorref(color));
    const FontSelection selection(context, font);
    const int previous_mode = SetBkMode(context, TRANSPARENT);
    DrawText(context, text.data(), length_of(text), &box, flags);
    SetBkMode(context, previous_mode);
    SetTextColor(context, previous_color);
}

}

FontRep::FontRep(FontDesc desc)
    : desc(std::move(desc))
{
    if (this->desc.size == 0)
        return;
    create_font();
    scratch.reserve(TYPICAL_TEXT_LENGTH);
    extents.reserve(TYPICAL_TEXT_LENGTH);
}

void FontRep::create_font()
{
    const Stopwatch stopwatch;
    const ScopedDeviceContext screen;
    const LOGFONT description = logical_font(desc);
    get_log() << "dpiy=" << GetDeviceCaps(screen.get(), LOGPIXELSY)
              << " log_font.lfHeight=" << description.lfHeight << "}\n";
    font_.reset(CreateFontIndirect(&description));
    if (!font_)
        get_log() << "ERROR: FontRep::FontRep() Failed to create font\n";
    get_log() << "Creating font: {" << desc.face << "} elapsed=" << stopwatch.elapsed() << "\n";

    const FontSelection selection(screen.get(), font());
    if (TEXTMETRIC metrics; GetTextMetrics(screen.get(), &metrics)) {
        line_height = metrics.tmHeight;
        descent_ = metrics.tmDescent;
    }
}

// Asks the platform, in one call, about the characters that have not been measured before.
void FontRep::cache_widths(std::u16string_view text)
{
    scratch.clear();
    for (const char16_t character : text) {
        if (width_cache.try_emplace(character).second)
            scratch += character;
    }
    if (scratch.empty())
        return;

    extents.assign(scratch.size(), 0);
    const ScopedDeviceContext screen;
    const FontSelection selection(screen.get(), font());
    SIZE total;
    GetTextExtentExPoint(
        screen.get(), scratch.data(), length_of(scratch), 0, nullptr, extents.data(), &total);
    for (size_t i = 0; i < scratch.size(); ++i)
        width_cache[scratch[i]] = extents[i] - (i == 0 ? 0 : extents[i - 1]);
}

IntPair FontRep::measure(
    std::u16string_view text, int max_width, int* count, int* descent, std::vector<int>* positions)
{
    cache_widths(text);
    if (positions && positions->size() < text.size())
        positions->resize(text.size());

    int width = 0;
    int fitting = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        width += std::min(width_cache[text[i]], std::numeric_limits<int>::max() - width);
        if (positions)
            (*positions)[i] = width;
        if (max_width <= 0 || width <= max_width)
            ++fitting;
    }
    if (count)
        *count = fitting;
    if (descent)
        *descent = descent_;
    return text.empty() ? IntPair {} : IntPair { width, line_height };
}

IntPair FontRep::text_size(std::u16string_view text) const
{
    const ScopedDeviceContext screen;
    const FontSelection selection(screen.get(), font());
    RECT box = { 0, 0, 1, 1 };
    const int height =
        DrawText(screen.get(), text.data(), length_of(text), &box, DT_CALCRECT | DT_NOPREFIX | DT_VCENTER);
    return { text.empty() ? 0 : box.right, height };
}

void FontRep::draw(SurfaceRegion& region, Rgba color, std::u16string_view text, IntPair pos, IntPair size,
    HAlign halign, VAlign valign, UINT flags, IntPair clip_origin, IntPair clip_size) const
{
    HalSurface* target = region.surface();
    const ClipRect visible = ClipRect::at(pos, size).intersected(bounds_of(target));
    const ClipRect area =
        visible.intersected(ClipRect::at(clip_origin == WHOLE_BOX ? visible.min : clip_origin,
            clip_size == WHOLE_BOX ? visible.size() : clip_size));
    HalSurface* canvas = area.is_empty() ? nullptr : text_surface_for(area.size());
    if (!canvas)
        return;

    // Only the area that can change makes the trip, so a huge box costs no more than the surface under it.
    blit_with_op(canvas, {}, area.size(), target, area.min, bounds_of(canvas), CopyOp());
    const ClipRect box = ClipRect::at(pos - area.min, size);
    draw_transparently(canvas->device_context(), font(), color, text,
        { box.min.x, box.min.y, box.max.x, box.max.y },
        alignment_flags(halign, valign) | flags | DT_END_ELLIPSIS | DT_WORD_ELLIPSIS);
    blit_with_op(target, area.min, area.size(), canvas, {}, area, MarkChangedOp());
}

void FontRep::resolution_changed()
{
    width_cache.clear();
}

}
