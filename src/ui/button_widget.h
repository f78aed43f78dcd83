// The skin type "button". It shows one of its descendants "#normal", "#pressed" and "#disabled", and can be
// held down by the stylus, by its "bind_key" and by its owner, all at once.
#pragma once

#include "ui/button_listener.h"
#include "ui/widget_factory.h"

namespace tarvesk {

class ButtonWidget : public Widget {
public:
    explicit ButtonWidget(Widget& parent);
    ~ButtonWidget() override;

    void load(const Properties& skin, const SkinNode* node) override;

    void set_button_listener(ButtonListener* new_listener) { button_listener_ = new_listener; }
    ButtonListener* button_listener() const { return button_listener_; }

    // The label, shown by every descendant "#text".
    void set_text(const std::u16string& text);
    const std::u16string& text() const { return text_; }

    bool is_pressed() const { return pointer_pressed || key_pressed || owner_pressed; }

    // Presses or releases the button at its centre, with the same reports as for a key.
    void set_owner_pressed(bool pressed);

    bool on_pointer_button(const PointerEvent& event) override;
    void on_pointer_move(const PointerEvent& event) override;
    bool on_key(const KeyEvent& event) override;

protected:
    void on_enabled_changed(bool effective) override;

private:
    IntPair centre() const;
    void update_press(bool was_pressed, bool cancelled, IntPair point);
    Widget* wanted_state_child() const;
    void update_state_children();

    ButtonListener* button_listener_ = nullptr;
    Widget* normal_child = nullptr;
    Widget* pressed_child = nullptr;
    Widget* disabled_child = nullptr;
    KeyCode bind_key = KeyCode::None;
    std::u16string text_;
    bool pointer_pressed = false;
    bool key_pressed = false;
    bool owner_pressed = false;
    IntPair last_point;
};

Widget& create_button_widget(Widget& parent);

// Makes the listener, which may be null, that of the descendant button of that id, for its size as well as
// its presses. Null when there is no such button.
ButtonWidget* bind_child(const Widget& parent, std::u16string_view id, ButtonListener* listener);

// Throws NodeNotFound when there is no such button.
ButtonWidget& bind_required_child(const Widget& parent, std::u16string_view id, ButtonListener* listener);

// The same for a descendant of any kind, whose listener is told only of its size.
template<typename Kind = Widget>
Kind& bind_required_child_callback(const Widget& parent, std::u16string_view id, WidgetListener* listener)
{
    Kind& child = find_required<Kind>(parent, id);
    child.set_listener(listener);
    return child;
}

}
