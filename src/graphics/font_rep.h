// One font of the platform with its metrics and the widths of the characters measured so far. It is used
// through FontHandle, which describes the operations.
#pragma once

#include "core/unique_handle.h"
#include "graphics/alignment.h"
#include "graphics/font_desc.h"
#include "graphics/resolution_listener.h"
#include "graphics/surface_region.h"
#include "platform/drawing.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace tarvesk {

class FontRep final : public ResolutionListener {
public:
    static constexpr IntPair WHOLE_BOX = { -1, -1 };

    explicit FontRep(FontDesc desc);

    HFONT font() const { return font_.get(); }

    IntPair measure(
        std::u16string_view text, int max_width, int* count, int* descent, std::vector<int>* positions);
    IntPair text_size(std::u16string_view text) const;

    // `flags` are those of DrawText.
    void draw(SurfaceRegion& region, Rgba color, std::u16string_view text, IntPair pos, IntPair size,
        HAlign halign, VAlign valign, UINT flags, IntPair clip_origin, IntPair clip_size) const;

    void resolution_changed() override;

private:
    static constexpr int FALLBACK_LINE_HEIGHT = 20;

    void create_font();
    void cache_widths(std::u16string_view text);

    UniqueHandle<HFONT, DeleteObject> font_;
    FontDesc desc;
    int descent_ = 0;
    int line_height = FALLBACK_LINE_HEIGHT;
    std::map<char16_t, int> width_cache;

    // Kept between calls, so that measuring does not allocate.
    std::u16string scratch;
    std::vector<int> extents;
};

}
