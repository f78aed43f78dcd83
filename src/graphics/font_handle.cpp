#include "graphics/font_handle.h"

#include <utility>

namespace tarvesk {

FontHandle::FontHandle()
    : FontHandle(default_font())
{
}

FontHandle::FontHandle(CountedPointer<FontRep> rep)
    : rep(std::move(rep))
{
}

void FontHandle::draw_text(SurfaceRegion& region, Rgba color, std::u16string_view text, IntPair pos,
    IntPair size, HAlign halign, VAlign valign, bool wrap, IntPair clip_origin, IntPair clip_size) const
{
    if (text.empty())
        return;
    const UINT flags = (wrap ? DT_WORDBREAK : DT_SINGLELINE) | DT_NOPREFIX;
    rep->draw(region, color, text, pos, size, halign, valign, flags, clip_origin, clip_size);
}

IntPair FontHandle::text_size(std::u16string_view text) const
{
    return rep->text_size(text);
}

IntPair FontHandle::measure(
    std::u16string_view text, int max_width, int* count, int* descent, std::vector<int>* positions) const
{
    return rep->measure(text, max_width, count, descent, positions);
}

HFONT FontHandle::native_font() const
{
    return rep->font();
}

bool FontHandle::operator==(const FontHandle& other) const
{
    return rep == other.rep;
}

FontHandle make_font(const FontDesc& desc)
{
    return FontHandle(CountedPointer(std::make_unique<FontRep>(desc)));
}

FontHandle default_font()
{
    static const FontHandle font = make_font({ u"Empty", 0, 1 });
    return font;
}

}
