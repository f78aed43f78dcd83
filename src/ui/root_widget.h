// The root of a screen or of another self-contained tree. Input never walks the tree: the widgets that take
// it register here, and the root routes it to them and keeps the stylus capture.
//
// A handler may unregister or destroy any widget, the root included; the pass then leaves that one alone.
#pragma once

#include "ui/widget.h"

namespace tarvesk {

class RootWidget : public Widget {
public:
    RootWidget();
    ~RootWidget() override;

    void load(const Properties& skin, const SkinNode* node) override;

    // Builds the tree anew from the named node. False, and no change, when the skin has none.
    bool reload(const Properties& skin, std::u16string_view node_name);

    // The widget registered last is asked first.
    void register_input(Widget& widget);
    void unregister_input(Widget& widget);

    bool has_capture() const { return !captured.empty(); }
    Rgba outside_color() const { return outside_color_; }

    // Hiding cancels the capture.
    void set_visible(bool visible) override;

    // A press goes to the widgets under it until one consumes it, and captures them all; the release goes
    // to the captured ones. Answers whether there is a capture afterwards.
    bool on_pointer_button(const PointerEvent& event) override;

    // Goes to the captured widgets or, without any, to all that are under the stylus.
    void on_pointer_move(const PointerEvent& event) override;

    bool on_key(const KeyEvent& event) override;
    bool on_text(std::u16string_view text) override;

private:
    template<typename Handler>
    bool route(const std::vector<Widget*>& widgets, Handler handle);

    bool is_registered(const Widget* widget) const;

    std::vector<Widget*> inputs;
    std::vector<Widget*> captured;
    Rgba outside_color_;
};

}
