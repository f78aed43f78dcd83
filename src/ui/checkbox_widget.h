// The skin type "checkbox". It has a button for each of its "states", named "#state_0", "#state_1" and so
// on, shows that of the present state, and goes on to the next when it is clicked.
#pragma once

#include "ui/checkbox_listener.h"
#include "ui/widget.h"

namespace tarvesk {

class CheckboxWidget : public Widget {
public:
    explicit CheckboxWidget(Widget& parent)
        : Widget(parent)
    {
    }

    // Throws NodeNotFound when a state has no button.
    void load(const Properties& skin, const SkinNode* node) override;

    void set_checkbox_listener(CheckboxListener* new_listener) { checkbox_listener = new_listener; }

    unsigned state() const { return state_; }

    // Ignores a state that the checkbox does not have.
    void set_state(unsigned index, bool by_click);

    // The first state follows the last.
    void next_state(bool by_click);

private:
    class CheckboxButtonListener : public ButtonListener {
    public:
        explicit CheckboxButtonListener(CheckboxWidget& owner)
            : owner(owner)
        {
        }

        void on_click(ButtonWidget& button, const ButtonEvent& event) override;

    private:
        CheckboxWidget& owner;
    };

    CheckboxButtonListener click_listener { *this };
    std::vector<ButtonWidget*> states;
    unsigned state_ = 0;
    std::u16string text;
    CheckboxListener* checkbox_listener = nullptr;
};

Widget& create_checkbox_widget(Widget& parent);

}
