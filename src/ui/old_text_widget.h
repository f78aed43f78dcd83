// The skin type "oldtext": a text that the font draws in one go. It has none of TextWidget's justifying,
// decorations and scrolling, and paints no children.
#pragma once

#include "ui/text_attributes.h"
#include "ui/widget.h"

namespace tarvesk {

class OldTextWidget : public Widget {
public:
    explicit OldTextWidget(Widget& parent);

    const std::u16string& text() const { return attributes.text; }
    void set_text(const std::u16string& text);

    void apply_text(std::u16string_view id, const std::u16string& text) override;
    void load(const Properties& skin, const SkinNode* node) override;
    void paint(SurfaceRegion& region, IntPair origin) override;

protected:
    void measure_x(Measure& measure) override;
    void measure_y(Measure& measure) override;

private:
    // Without wrapping, whether the widget wraps or not.
    IntPair text_size();

    TextAttributes attributes;
    std::optional<IntPair> text_size_;
};

Widget& create_oldtext_widget(Widget& parent);

}
