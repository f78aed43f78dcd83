// The skin type "image": one picture stretched over the widget's rectangle. Its children are not drawn.
#pragma once

#include "graphics/picture_value.h"
#include "ui/widget.h"

namespace tarvesk {

class ImageWidget : public Widget {
public:
    explicit ImageWidget(Widget& parent)
        : Widget(parent)
    {
    }

    void load(const Properties& skin, const SkinNode* node) override;
    void paint(SurfaceRegion& region, IntPair origin) override;

    void set_picture(const PictureValue& picture);
    const PictureValue& picture() const { return picture_; }

protected:
    void measure_x(Measure& measure) override;
    void measure_y(Measure& measure) override;

private:
    void measure_picture(Axis axis, Measure& measure) const;

    PictureValue picture_;
    std::unique_ptr<SpanOp> op; // Null until the widget is loaded.
    bool grow = false; // Asks for at least the picture's own size.
};

Widget& create_image_widget(Widget& parent);

}
