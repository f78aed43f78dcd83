// The loading, geometry and drawing of a VListWidget. Its entries, its input and its motion have files of
// their own.

#include "ui/vlist_widget.h"

#include "core/log.h"
#include "graphics/clip_scope.h"
#include "skin/properties.h"
#include "ui/widget_host.h"
#include "ui/widget_ref.h"

namespace tarvesk {

namespace {

int to_coordinate(double value)
{
    return limit_coordinate(truncate_to_int(value));
}

}

VListWidget::VListWidget(Widget& parent)
    : Widget(parent)
{
    root().register_input(*this);
}

VListWidget::~VListWidget()
{
    root().unregister_input(*this);
}

void VListWidget::load(const Properties& skin, const SkinNode* node)
{
    Widget::load(skin, node);
    scroll_border_min = skin.get_point(node, u"scroll_border_min", {}).y;
    scroll_border_max = skin.get_point(node, u"scroll_border_max", {}).y;
    grow = skin.get_int(node, u"grow", 0) != 0;
}

// A growing list takes its height from its entries, so it builds as many as the screen could show.
int VListWidget::extent_to_fill() const
{
    if (!grow)
        return size().y;
    const WidgetHost* host = WidgetHost::current();
    return (host ? host->work_area() : get_screen_info()).height;
}

void VListWidget::measure_y(Measure& measure)
{
    Widget::measure_y(measure);
    if (!grow)
        return;
    rebuild();
    const int borders = scroll_border_min + scroll_border_max;
    measure.raise_to(to_coordinate(content_height + borders), borders);
    get_log() << "Desired size=" << measure.preferred << "\n";
}

void VListWidget::arrange_x()
{
    Widget::arrange_x();
    for (const auto& item : items_) {
        item->invalidate_layout();
        item->place_item(size().x);
    }
}

void VListWidget::arrange_y()
{
    Widget::arrange_y();
    const int height = size().y;
    const int extent = extent_to_fill();

    // A growing list is also laid out whenever scrolling builds or drops an entry. Pulling its content down
    // then would keep the last entries out of reach.
    if (height != previous_height || extent != previous_extent)
        rebuild_pending = true;

    // A list that shrinks while it shows its end goes on showing it.
    if (height < previous_height && ends_with_last())
        offset_ -= previous_height - height;
    previous_height = height;
    previous_extent = extent;
}

void VListWidget::on_visible_changed(bool effective)
{
    const WidgetRef<> self(*this);
    Widget::on_visible_changed(effective);
    if (!self)
        return;
    // Only the pressed entry holds a capture, so once it has let go, hiding the entries calls no listener.
    if (!effective)
        abandon_gesture();
    if (!self)
        return;
    for (const auto& item : items_)
        item->set_visible(effective);
}

void VListWidget::on_enabled_changed(bool effective)
{
    Widget::on_enabled_changed(effective);
    if (!effective)
        abandon_gesture();
}

// Only the point's height counts. An entry that is shrinking away cannot be hit.
VListWidget::Hit VListWidget::item_at(IntPair point) const
{
    int top = position().y + to_coordinate(offset_);
    for (const auto& item : items_) {
        if (point.y < top)
            break;
        const int bottom = limit_coordinate(top + item->shown_pixels());
        if (point.y < bottom && !item->is_removed())
            return { item.get(), point - IntPair { position().x, top } };
        top = bottom;
    }
    return {};
}

void VListWidget::paint(SurfaceRegion& region, IntPair origin)
{
    rebuild();

    // Rounded as item_at rounds it, so that a tap hits what is drawn, also while the list is pulled down.
    int top = to_coordinate(offset_);
    const ClipScope list_clip(region, origin, size());
    paint_background(region, origin, 0, top);
    paint_background(region, origin, to_coordinate(top + content_height), size().y);

    for (const auto& item : items_) {
        const IntPair item_origin = origin + IntPair { 0, top };
        const ClipScope item_clip(region, item_origin, { size().x, item->shown_pixels() });
        item->draw(region, item_origin);
        top = limit_coordinate(top + item->shown_pixels());
    }
}

// Paints the strip of the list's own children that lies between two distances from its top.
void VListWidget::paint_background(SurfaceRegion& region, IntPair origin, int top, int bottom)
{
    if (top >= bottom)
        return;
    const ClipScope clip(region, origin + IntPair { 0, top }, { size().x, bottom - top });
    Widget::paint(region, origin);
}

Widget& create_vlist_widget(Widget& parent)
{
    return parent.make_child<VListWidget>();
}

}
