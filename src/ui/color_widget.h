// The skin type "color": an opaque rectangle. Its children are not drawn.
#pragma once

#include "graphics/pixel.h"
#include "ui/widget.h"

namespace tarvesk {

class ColorWidget : public Widget {
public:
    explicit ColorWidget(Widget& parent)
        : Widget(parent)
    {
    }

    void load(const Properties& skin, const SkinNode* node) override;
    void paint(SurfaceRegion& region, IntPair origin) override;

private:
    Rgba color = COLOR_KEY_RGBA;
};

Widget& create_color_widget(Widget& parent);

}
