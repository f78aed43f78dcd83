#include "ui/color_widget.h"

#include "skin/properties.h"

namespace tarvesk {

void ColorWidget::load(const Properties& skin, const SkinNode* node)
{
    Widget::load(skin, node);
    color = skin.get_color(node, u"color", {});
}

void ColorWidget::paint(SurfaceRegion& region, IntPair origin)
{
    fill_rect(region, origin, size(), color);
}

Widget& create_color_widget(Widget& parent)
{
    return parent.make_child<ColorWidget>();
}

}
