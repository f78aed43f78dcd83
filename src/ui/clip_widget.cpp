#include "ui/clip_widget.h"

#include "graphics/clip_scope.h"

namespace tarvesk {

void ClipWidget::paint(SurfaceRegion& region, IntPair origin)
{
    const ClipScope clip(region, origin, size());
    Widget::paint(region, origin);
}

Widget& create_clip_widget(Widget& parent)
{
    return parent.make_child<ClipWidget>();
}

}
