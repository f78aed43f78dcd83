#include "ui/image_widget.h"

#include "skin/properties.h"

namespace tarvesk {

void ImageWidget::load(const Properties& skin, const SkinNode* node)
{
    Widget::load(skin, node);
    picture_ = skin.get_picture(node, u"src");
    op = load_alpha_op(skin, node, u"alpha");
    grow = skin.get_int(node, u"grow", 0) != 0;
}

void ImageWidget::paint(SurfaceRegion& region, IntPair origin)
{
    if (op)
        picture_.draw(region, origin, size(), *op);
}

void ImageWidget::set_picture(const PictureValue& picture)
{
    if (picture == picture_)
        return;
    picture_ = picture;
    content_changed(grow);
}

void ImageWidget::measure_x(Measure& measure)
{
    Widget::measure_x(measure);
    measure_picture(Axis::X, measure);
}

void ImageWidget::measure_y(Measure& measure)
{
    Widget::measure_y(measure);
    measure_picture(Axis::Y, measure);
}

void ImageWidget::measure_picture(Axis axis, Measure& measure) const
{
    if (!grow)
        return;
    const int extent = limit_coordinate(std::int64_t { picture_.p3[axis] } - picture_.p0[axis]);
    measure.raise_to(extent, extent);
}

Widget& create_image_widget(Widget& parent)
{
    return parent.make_child<ImageWidget>();
}

}
