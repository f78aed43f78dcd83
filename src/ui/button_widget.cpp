#include "ui/button_widget.h"

#include "skin/properties.h"
#include "ui/root_widget.h"
#include "ui/widget_ref.h"

namespace tarvesk {

namespace {

// A state child is the button's part, and keeps no listener from the skin's load. Whoever owns the button
// may bind one afterwards, as the keyboard form binds "#normal" and "#pressed" to hear of their sizes.
Widget* find_state_child(const Widget& button, std::u16string_view id)
{
    Widget* child = button.find(id);
    if (child)
        child->set_listener(nullptr);
    return child;
}

}

ButtonWidget::ButtonWidget(Widget& parent)
    : Widget(parent)
{
    root().register_input(*this);
}

ButtonWidget::~ButtonWidget()
{
    root().unregister_input(*this);
}

void ButtonWidget::load(const Properties& skin, const SkinNode* node)
{
    Widget::load(skin, node);
    normal_child = find_state_child(*this, u"#normal");
    pressed_child = find_state_child(*this, u"#pressed");
    disabled_child = find_state_child(*this, u"#disabled");
    if (!key_code_from_name(skin.get_string(node, u"bind_key"), bind_key))
        bind_key = KeyCode::None;
    set_text(skin.translate(skin.get_string(node, u"text")));
    update_state_children();
}

void ButtonWidget::set_text(const std::u16string& text)
{
    if (text == text_)
        return;
    text_ = text;
    apply_text(u"#text", text_);
}

void ButtonWidget::set_owner_pressed(bool pressed)
{
    const bool was_pressed = is_pressed();
    owner_pressed = pressed;
    update_press(was_pressed, false, centre());
}

bool ButtonWidget::on_pointer_button(const PointerEvent& event)
{
    const bool was_pressed = is_pressed();
    if (event.reserved == 0) {
        pointer_pressed = event.down;
        last_point = event.point();
    }
    update_press(was_pressed, event.cancel, event.point());
    return true;
}

void ButtonWidget::on_pointer_move(const PointerEvent& event)
{
    if (!pointer_pressed)
        return;
    const WidgetRef<> self(*this);
    ButtonDrag drag { .point = event.point(), .delta = event.point() - last_point, .carry = {} };
    if (button_listener_)
        button_listener_->on_drag(*this, drag);
    if (self)
        last_point = drag.point - drag.carry;
}

bool ButtonWidget::on_key(const KeyEvent& event)
{
    if (bind_key == KeyCode::None || event.code != bind_key)
        return false;
    const bool was_pressed = is_pressed();
    key_pressed = event.pressed;
    update_press(was_pressed, false, centre());
    return true;
}

void ButtonWidget::on_enabled_changed(bool effective)
{
    Widget::on_enabled_changed(effective);
    update_state_children();
}

IntPair ButtonWidget::centre() const
{
    return position() + divide_point(size(), 2.0);
}

void ButtonWidget::update_press(bool was_pressed, bool cancelled, IntPair point)
{
    if (is_pressed() == was_pressed)
        return;
    cancelled = cancelled || !effectively_enabled();

    const WidgetRef<> self(*this);
    if (button_listener_)
        button_listener_->on_press(*this, { point, cancelled });
    if (self && button_listener_ && was_pressed && !cancelled && hit_test(point))
        button_listener_->on_click(*this, { point, true });
    if (self)
        update_state_children();
}

// Null when the skin has no child for the state.
Widget* ButtonWidget::wanted_state_child() const
{
    if (!effectively_enabled())
        return disabled_child;
    return is_pressed() ? pressed_child : normal_child;
}

void ButtonWidget::update_state_children()
{
    const Widget* wanted = wanted_state_child();
    const Widget* shown = wanted ? wanted : normal_child;
    for (Widget* child : { disabled_child, normal_child, pressed_child }) {
        if (child)
            child->set_visible(child == shown);
    }
}

Widget& create_button_widget(Widget& parent)
{
    return parent.make_child<ButtonWidget>();
}

ButtonWidget* bind_child(const Widget& parent, std::u16string_view id, ButtonListener* listener)
{
    auto* button = parent.find_as<ButtonWidget>(id);
    if (button) {
        button->set_listener(listener);
        button->set_button_listener(listener);
    }
    return button;
}

ButtonWidget& bind_required_child(const Widget& parent, std::u16string_view id, ButtonListener* listener)
{
    ButtonWidget* button = bind_child(parent, id, listener);
    if (!button)
        raise_node_not_found(parent.id(), id);
    return *button;
}

}
