/*
 * Shows a text with a caret and up to two decorations in its top corners, and lets it be dragged.
 * The text is cut into runs, the runs are laid out for the present width, and painting only reads
 * the result. Whatever changes the text must therefore cut it, set a caret that fits the new runs
 * and lay it out, in that order. Widths are settled before heights: arranging the width lays the
 * text out again, and asks for another pass if a growing widget's height has changed.
 */
#include "ui/text_widget.h"

#include "graphics/clip_scope.h"
#include "skin/properties.h"
#include "ui/text_painter.h"

namespace tarvesk {

void TextWidget::Decoration::find(const Widget& owner, std::u16string_view id)
{
    // Emptied first, so that loading again without such a child leaves no old decoration behind.
    widget.reset();
    if (Widget* found = owner.find(id)) {
        found->set_listener(nullptr);
        widget.emplace(*found);
    }
}

void TextWidget::Decoration::place(Axis axis, int size) const
{
    if (Widget* present = get())
        present->place(axis, 0, size);
}

TextWidget::TextWidget(Widget& parent)
    : Widget(parent)
{
}

void TextWidget::load(const Properties& skin, const SkinNode* node)
{
    Widget::load(skin, node);
    attributes = load_text_attributes(skin, node);
    grow_min = skin.get_int(node, u"grow_min", 0) != 0;
    // `grow_min` implies growing, as the measuring does nothing for a widget that does not grow.
    attributes.grow = attributes.grow || grow_min;
    left_decoration.find(*this, u"#left");
    right_decoration.find(*this, u"#right");

    cut_text();
    // This puts the caret after the first character, or at the start of an empty text.
    caret_ = runs.caret_right({});
    caret_at_next_line = false;
    layout_lines();
}

void TextWidget::set_text(const std::u16string& text)
{
    // The same text again leaves the caret, the scrolling and the layout as they are.
    if (text == attributes.text)
        return;
    attributes.text = text;
    text_changed();
}

void TextWidget::apply_text(std::u16string_view id, const std::u16string& text)
{
    // An edit tells its listener, which may destroy it.
    const WidgetRef<> self(*this);
    if (id == this->id())
        set_text(text);
    if (self)
        Widget::apply_text(id, text);
}

void TextWidget::resolution_changed()
{
    // Runs keep the sizes they were measured with, so they are cut anew although the text is the
    // same. This also moves the caret to the end.
    text_changed();
}

// The old caret may name a run that no longer exists, so every caller sets it before laying out.
void TextWidget::cut_text()
{
    runs.clear();
    runs.tokenize(text(), 0, style(), wrap());
}

void TextWidget::text_changed()
{
    cut_text();
    caret_to_end();
    layout_lines();
    content_changed(attributes.grow);
}

bool TextWidget::scrolls_sideways() const
{
    return !wrap() && (attributes.halign == HAlign::LEFT || attributes.halign == HAlign::CENTER);
}

// Only a single line that is aligned left or centred scrolls along its runs; an editable one that is
// justified is laid out on its line like any other, so that it shows.
TextFlow TextWidget::flow() const
{
    if (wrap())
        return TextFlow::WRAPPED;
    if (attributes.halign == HAlign::RIGHT)
        return TextFlow::RIGHT;
    return editable && scrolls_sideways() ? TextFlow::SIDEWAYS : TextFlow::SINGLE;
}

void TextWidget::layout_lines()
{
    // A widget that has no width yet must not measure the decorations' heights, which depend on theirs.
    const int width = size().x;
    layout_.layout_lines(flow(),
        width > 0 ? TextRoom { width, left_decoration.size(), right_decoration.size() } : TextRoom {});

    if (flow() != TextFlow::SIDEWAYS || width <= 0)
        return;
    // When the text up to the caret fits without scrolling, the text goes back to its start.
    // Otherwise a shortened text could stay shifted to the left.
    if (runs.caret_x(caret_) <= layout_.room().width_at(0))
        scroll_x_ = 0;
    ensure_caret_visible_x();
}

void TextWidget::measure_x(Measure& measure)
{
    Widget::measure_x(measure);
    if (!attributes.grow)
        return;
    const int width = runs.natural_width();
    measure.raise_to(width, grow_min ? width : 0);
}

void TextWidget::measure_y(Measure& measure)
{
    // A wrapped text can be scrolled, so it can do with about one line.
    constexpr int LEAST_WRAPPED_HEIGHT = 20;

    Widget::measure_y(measure);
    if (!attributes.grow)
        return;
    // This height comes from the last layout and so from the last width, which is why arranging
    // the width checks it again.
    const int height = layout_.content_height();
    // A wrapped text 60 high passes 20 as its second value, and one 12 high passes 12.
    measure.raise_to(height, wrap() && !grow_min ? std::min(height, LEAST_WRAPPED_HEIGHT) : height);
}

void TextWidget::arrange_x()
{
    const int width = size().x;
    int left = left_decoration.preferred(Axis::X);
    int right = right_decoration.preferred(Axis::X);
    // Both decorations shrink in proportion: a width of 90 for 100 and 50 gives 60 and 30. The
    // right one takes what is left, so rounding leaves no gap or overlap.
    if (width > 0 && width < left + right) {
        left = round_to_int(static_cast<double>(width) / (left + right) * left);
        right = width - left;
    }
    // The decorations are placed before the text is laid out, because the layout reads their
    // sizes.
    left_decoration.place(Axis::X, left);
    right_decoration.place(Axis::X, right);

    // Another width can make another number of lines, and the height measured before is then wrong.
    const int old_height = layout_.content_height();
    layout_lines();
    // Asked for only when the height differs, so a layout that has settled starts no further pass.
    if (attributes.grow && layout_.content_height() != old_height)
        invalidate_layout();
}

void TextWidget::arrange_y()
{
    left_decoration.place(Axis::Y, left_decoration.preferred(Axis::Y));
    right_decoration.place(Axis::Y, right_decoration.preferred(Axis::Y));
}

void TextWidget::paint(SurfaceRegion& region, IntPair origin)
{
    const ClipScope clip(region, origin, size());
    if (region.clip().is_empty())
        return;
    // Without a run there is no piece to carry the caret, so neither way of painting below would
    // show it.
    if (editable && runs.empty()) {
        paint_empty_caret(region, origin);
        return;
    }

    paint_decorations(region, origin);
    TextPainter painter(region, origin, size(), attributes, layout_);
    if (flow() == TextFlow::SIDEWAYS)
        painter.paint_sideways(scroll_x_, caret_, caret_shown);
    else
        painter.paint_lines(
            scroll_y_, caret_shown ? layout_.caret_point(caret_, caret_at_next_line) : std::nullopt);
}

void TextWidget::paint_empty_caret(SurfaceRegion& region, IntPair origin) const
{
    if (!caret_shown)
        return;
    // With no run to ask, the font's space gives the caret its width and height.
    const IntPair space = font().measure(u" ");
    const int y = vertical_offset(attributes.valign, size().y - space.y);
    fill_rect(region, origin + IntPair { 0, y }, { caret_width(space.x), space.y }, color());
}

void TextWidget::paint_decorations(SurfaceRegion& region, IntPair origin) const
{
    const auto paint_at = [&](const Decoration& decoration, int x) {
        Widget* widget = decoration.get();
        // Decorations scroll up with the text, and one that has gone completely above the top edge
        // is not painted.
        if (widget && decoration.preferred(Axis::Y) > scroll_y_)
            widget->paint(region, origin + IntPair { x, -scroll_y_ });
    };
    paint_at(left_decoration, 0);
    paint_at(right_decoration, size().x - right_decoration.size().x);
}

bool TextWidget::on_pointer_button(const PointerEvent& event)
{
    tracker.on_pointer(event);
    return true;
}

void TextWidget::on_pointer_move(const PointerEvent& event)
{
    // Samples are taken also while nothing is held, but only a held pointer scrolls.
    tracker.add_sample(event);
    if (!tracker.held())
        return;
    const IntPair delta = tracker.last_delta();
    // `scroll_x_` is where the text starts, so here it runs from 0 down to minus the text's width.
    if (scrolls_sideways())
        scroll_x_ = std::clamp(scroll_x_ + delta.x, -runs.natural_width(), 0);
    // `scroll_y_` is the distance scrolled, so dragging up raises it. Content of 120 in a height
    // of 100 allows at most 20; the inner maximum keeps the upper bound from falling below 0 when
    // everything fits.
    scroll_y_ = std::clamp(scroll_y_ - delta.y, 0, std::max(0, layout_.content_height() - size().y));
}

// The caret is kept within the room between the decorations, where the line is painted; the whole width
// would leave it under a decoration or beyond the right edge.
void TextWidget::ensure_caret_visible_x()
{
    if (flow() != TextFlow::SIDEWAYS)
        return;
    const int x = runs.caret_x(caret_);
    const int available = layout_.room().width_at(0);
    // With room for 100, a caret at 150 gives a scroll of -50. If it then moves to 20 it would be
    // at -30, and the scroll becomes -20.
    if (x + scroll_x_ > available)
        scroll_x_ = available - x;
    else if (x + scroll_x_ < 0)
        scroll_x_ = -x;
}

void TextWidget::ensure_caret_visible_y()
{
    const std::optional<CaretPoint> point = layout_.caret_point(caret_, caret_at_next_line);
    if (!point)
        return;
    const int top = layout_.line_top(point->line);
    const int bottom = top + layout_.lines()[point->line].height;
    // The smaller of the two brings the line's top into view, then the larger its bottom, which
    // wins if the line is higher than the widget. At height 100, a line from 120 to 140 moves a
    // scroll of 0 to 40 and one of 130 to 120.
    scroll_y_ = std::max(std::min(scroll_y_, top), bottom - size().y);
}

Widget& create_text_widget(Widget& parent)
{
    return parent.make_child<TextWidget>();
}

}
