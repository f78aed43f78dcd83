#include "ui/root_widget.h"

#include "skin/properties.h"
#include "ui/widget_ref.h"

namespace tarvesk {

RootWidget::RootWidget()
    : Widget(this)
{
}

RootWidget::~RootWidget()
{
    // The input widgets unregister as they go, so they must go while the lists are still there.
    captured.clear();
    delete_children();
}

void RootWidget::load(const Properties& skin, const SkinNode* node)
{
    Widget::load(skin, node);
    outside_color_ = skin.get_color(node, u"outside_color", {});
}

bool RootWidget::reload(const Properties& skin, std::u16string_view node_name)
{
    const SkinNode* node = skin.find_node(node_name);
    if (!node)
        return false;
    captured.clear();
    delete_children();
    load(skin, node);
    invalidate_layout();
    return true;
}

void RootWidget::register_input(Widget& widget)
{
    inputs.insert(inputs.begin(), &widget);
}

void RootWidget::unregister_input(Widget& widget)
{
    std::erase(inputs, &widget);
    std::erase(captured, &widget);
}

bool RootWidget::is_registered(const Widget* widget) const
{
    return std::ranges::find(inputs, widget) != inputs.end();
}

// Calls the handler for each of the widgets that is still alive and registered when its turn comes, until
// the handler answers true, and answers whether it did. A handler that goes on after calling its widget
// learns from `still_there` whether it may.
template<typename Handler>
bool RootWidget::route(const std::vector<Widget*>& widgets, Handler handle)
{
    const WidgetRef<> self(*this);
    std::vector<WidgetRef<>> turns;
    turns.reserve(widgets.size());
    for (Widget* widget : widgets)
        turns.emplace_back(*widget);

    for (const WidgetRef<>& turn : turns) {
        const auto still_there = [&] { return self && is_registered(turn.get()); };
        if (still_there() && handle(*turn.get(), still_there))
            return true;
    }
    return false;
}

void RootWidget::set_visible(bool visible)
{
    const WidgetRef<> self(*this);
    Widget::set_visible(visible);
    if (visible || !self)
        return;
    route(std::exchange(captured, {}), [](Widget& widget, auto) {
        widget.on_pointer_button({ .x = -1, .y = -1, .cancel = true });
        return false;
    });
}

bool RootWidget::on_pointer_button(const PointerEvent& event)
{
    const auto release = [&](Widget& widget, auto) {
        if (widget.takes_input())
            widget.on_pointer_button(event);
        return false;
    };
    const auto press = [&](Widget& widget, auto still_there) {
        if (!widget.hit_test(event.point()) || !widget.takes_input())
            return false;
        const bool consumed = widget.on_pointer_button(event);
        if (still_there())
            captured.push_back(&widget);
        return consumed;
    };

    const WidgetRef<> self(*this);
    if (!event.down)
        route(std::exchange(captured, {}), release);
    else if (!has_capture())
        route(inputs, press);
    return self && has_capture();
}

void RootWidget::on_pointer_move(const PointerEvent& event)
{
    const WidgetRef<> self(*this);
    route(std::exchange(captured, {}), [&](Widget& widget, auto still_there) {
        if (widget.takes_input())
            widget.on_pointer_move(event);
        if (still_there() && widget.takes_input())
            captured.push_back(&widget);
        return false;
    });
    if (!self || has_capture())
        return;

    route(inputs, [&](Widget& widget, auto) {
        if (widget.hit_test(event.point()) && widget.takes_input())
            widget.on_pointer_move(event);
        return false;
    });
}

bool RootWidget::on_key(const KeyEvent& event)
{
    return route(inputs, [&](Widget& widget, auto) { return widget.takes_input() && widget.on_key(event); });
}

bool RootWidget::on_text(std::u16string_view text)
{
    return route(inputs, [&](Widget& widget, auto) { return widget.takes_input() && widget.on_text(text); });
}

}
