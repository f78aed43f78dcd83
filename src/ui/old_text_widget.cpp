#include "ui/old_text_widget.h"

namespace tarvesk {

OldTextWidget::OldTextWidget(Widget& parent)
    : Widget(parent)
{
}

void OldTextWidget::set_text(const std::u16string& text)
{
    if (text == attributes.text)
        return;
    attributes.text = text;
    text_size_.reset();
    content_changed(attributes.grow);
}

void OldTextWidget::apply_text(std::u16string_view id, const std::u16string& text)
{
    if (id == this->id())
        set_text(text);
    Widget::apply_text(id, text);
}

void OldTextWidget::load(const Properties& skin, const SkinNode* node)
{
    Widget::load(skin, node);
    attributes = load_text_attributes(skin, node);
    text_size_.reset();
}

// The font does not look at the region's clip, which is narrower than the box in a scrolled list or a clip
// widget, so it is handed on.
void OldTextWidget::paint(SurfaceRegion& region, IntPair origin)
{
    const ClipRect clip = ClipRect::at(origin, size()).intersected(region.clip());
    if (clip.is_empty())
        return;
    attributes.font.draw_text(region, attributes.color, attributes.text, origin, size(), attributes.halign,
        attributes.valign, attributes.wrap, clip.min, clip.size());
}

void OldTextWidget::measure_x(Measure& measure)
{
    Widget::measure_x(measure);
    if (attributes.grow)
        measure.raise_to(text_size().x, measure.minimum);
}

void OldTextWidget::measure_y(Measure& measure)
{
    Widget::measure_y(measure);
    if (attributes.grow)
        measure.raise_to(text_size().y, text_size().y);
}

IntPair OldTextWidget::text_size()
{
    if (!text_size_)
        text_size_ = attributes.font.text_size(attributes.text);
    return *text_size_;
}

Widget& create_oldtext_widget(Widget& parent)
{
    return parent.make_child<OldTextWidget>();
}

}
