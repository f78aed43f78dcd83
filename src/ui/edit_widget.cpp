#include "ui/edit_widget.h"

#include "skin/properties.h"
#include "ui/root_widget.h"
#include "ui/widget_host.h"
#include "ui/widget_ref.h"

namespace tarvesk {

namespace {

EditWidget* focus_without_host = nullptr;

void set_focus(EditWidget* edit)
{
    if (WidgetHost* host = WidgetHost::current())
        host->set_focus_edit(edit);
    else
        focus_without_host = edit;
}

}

EditWidget::EditWidget(Widget& parent)
    : TextWidget(parent)
{
    editable = true;
    root().register_input(*this);
}

EditWidget::~EditWidget()
{
    root().unregister_input(*this);
    give_up_focus();
}

void EditWidget::load(const Properties& skin, const SkinNode* node)
{
    TextWidget::load(skin, node);
    background_color_ = skin.get_color(node, u"background_color", {});
}

void EditWidget::arrange_y()
{
    TextWidget::arrange_y();
    ensure_caret_visible_y();
    if (WidgetHost* host = WidgetHost::current())
        host->move_edit_overlay(*this);
}

bool EditWidget::has_focus() const
{
    const WidgetHost* host = WidgetHost::current();
    return (host ? host->focused_edit() : focus_without_host) == this;
}

void EditWidget::take_focus()
{
    if (has_focus())
        return;
    move_to_front();
    caret_to_end();
    mark_redraw();
    // Last, because the host may set the text, and the listener then destroy the edit.
    set_focus(this);
}

void EditWidget::give_up_focus()
{
    if (focus_without_host == this)
        focus_without_host = nullptr;
    if (has_focus())
        set_focus(nullptr);
}

// Makes this the first widget that the root offers keys and text to.
void EditWidget::move_to_front()
{
    root().unregister_input(*this);
    root().register_input(*this);
}

void EditWidget::on_visible_changed(bool effective)
{
    // A child's handler may destroy the edit, whose destructor then gives up the focus itself.
    const WidgetRef<> self(*this);
    TextWidget::on_visible_changed(effective);
    if (self)
        give_up_focus();
}

bool EditWidget::on_pointer_button(const PointerEvent& event)
{
    TextWidget::on_pointer_button(event);
    if (!event.down)
        return true;

    caret_shown = true;
    if (!has_focus()) {
        take_focus();
        return true;
    }
    move_to_front();
    place_caret_at(event.point() - position());
    mark_redraw();
    return true;
}

// The text is taken to start at the widget's top-left corner, however it is aligned.
void EditWidget::place_caret_at(IntPair point)
{
    if (flow() == TextFlow::SIDEWAYS && layout().piece_count() > 0) {
        caret_ = layout().gap_near(0, layout().piece_count(), point.x - scroll_x()).caret;
    } else if (wrap()) {
        const TextLine* line = layout().line_at(point.y + scroll_y());
        if (line && line->piece_count > 0)
            place_caret_on_line(layout().gap_near(line->first_piece, line->end_piece(), point.x));
    }
}

void EditWidget::place_caret_on_line(const TextLayout::Gap& gap)
{
    caret_ = gap.caret;
    caret_at_next_line = gap.at_next_line;
}

bool EditWidget::on_key(const KeyEvent& event)
{
    if (!event.pressed || !has_focus())
        return false;
    caret_shown = true;

    switch (event.code) {
    case KeyCode::Backspace:
        if (runs.empty())
            return false;
        delete_before_caret();
        return true;
    case KeyCode::Enter:
        // Before the text goes in, since the listener may destroy the edit.
        caret_at_next_line = false;
        return on_text(u"\n");
    case KeyCode::Left:
    case KeyCode::Right:
    case KeyCode::Up:
    case KeyCode::Down:
        return on_arrow_key(event.code);
    default:
        return false;
    }
}

bool EditWidget::on_arrow_key(KeyCode code)
{
    if (runs.empty() || (layout().lines().empty() && flow() != TextFlow::SIDEWAYS))
        return false;

    if (code == KeyCode::Left || code == KeyCode::Right) {
        caret_ = code == KeyCode::Left ? runs.caret_left(caret_) : runs.caret_right(caret_);
        caret_at_next_line = true;
        ensure_caret_visible_x();
    } else if (wrap()) {
        step_caret_vertically(code == KeyCode::Up ? -1 : 1);
    }
    ensure_caret_visible_y();
    mark_redraw();
    return true;
}

void EditWidget::step_caret_vertically(int direction)
{
    const std::optional<CaretPoint> point = layout().caret_point(caret_, caret_at_next_line);
    if (!point)
        return;
    if (const std::optional<TextLayout::Gap> gap = layout().gap_on_next_line(*point, direction))
        place_caret_on_line(*gap);
}

void EditWidget::set_text(const std::u16string& text)
{
    TextWidget::set_text(text);
    tell_listener();
}

bool EditWidget::on_text(std::u16string_view text)
{
    if (text.empty() || !has_focus())
        return true;
    if (runs.empty()) {
        runs.tokenize(text, 0, style(), wrap());
        caret_to_end();
    } else {
        caret_ = runs.insert(caret_, text, wrap());
    }
    finish_edit();
    return true;
}

void EditWidget::delete_before_caret()
{
    if (caret_.at_start())
        return;
    caret_ = runs.erase_before(caret_);
    // Having deleted the first letter of a wrapped line, the user is still on that line.
    if (!caret_.at_start() && caret_ == runs.end_of(caret_.run))
        caret_at_next_line = true;
    finish_edit();
}

// The lines are laid out at once, since the next key may well come before the next frame.
void EditWidget::finish_edit()
{
    sync_text();
    layout_lines();
    invalidate_layout();
    tell_listener();
}

void EditWidget::tell_listener()
{
    if (edit_listener)
        edit_listener->on_text_changed(*this);
}

Widget& create_edit_widget(Widget& parent)
{
    return parent.make_child<EditWidget>();
}

}
