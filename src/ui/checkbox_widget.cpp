#include "ui/checkbox_widget.h"

#include "core/text.h"
#include "skin/properties.h"
#include "ui/button_widget.h"

namespace tarvesk {

void CheckboxWidget::load(const Properties& skin, const SkinNode* node)
{
    constexpr int USUAL_STATE_COUNT = 2;

    Widget::load(skin, node);
    text = skin.translate(skin.get_string(node, u"text"));

    // Nothing is reserved in advance: the count is only the skin's claim until the buttons are found.
    const int count = skin.get_int(node, u"states", USUAL_STATE_COUNT);
    states.clear();
    for (int index = 0; index < count; ++index) {
        ButtonWidget& button = bind_required_child(*this, make_text(u"#state_", index), &click_listener);
        states.push_back(&button);
        button.set_visible(static_cast<unsigned>(index) == state_);
    }
    if (state_ < states.size())
        states[state_]->set_text(text);
}

void CheckboxWidget::set_state(unsigned index, bool by_click)
{
    if (index == state_ || index >= states.size())
        return;
    if (state_ < states.size())
        states[state_]->set_visible(false);
    state_ = index;
    states[index]->set_text(text);
    states[index]->set_visible(true);
    if (checkbox_listener)
        checkbox_listener->on_state_changed(*this, { by_click });
}

void CheckboxWidget::next_state(bool by_click)
{
    const unsigned next = state_ + 1;
    set_state(next < states.size() ? next : 0, by_click);
}

void CheckboxWidget::CheckboxButtonListener::on_click(ButtonWidget& button, const ButtonEvent& event)
{
    if (owner.state_ >= owner.states.size() || &button != owner.states[owner.state_])
        return;
    if (owner.checkbox_listener)
        owner.checkbox_listener->on_click(owner, event);
    else
        owner.next_state(true);
}

Widget& create_checkbox_widget(Widget& parent)
{
    return parent.make_child<CheckboxWidget>();
}

}
