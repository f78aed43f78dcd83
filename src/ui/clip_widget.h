// The skin type "clip": a container whose children draw only inside its rectangle.
#pragma once

#include "ui/widget.h"

namespace tarvesk {

class ClipWidget : public Widget {
public:
    explicit ClipWidget(Widget& parent)
        : Widget(parent)
    {
    }

    void paint(SurfaceRegion& region, IntPair origin) override;
};

Widget& create_clip_widget(Widget& parent);

}
