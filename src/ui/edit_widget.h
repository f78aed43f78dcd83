// The skin type "edit": a text that the user can change. The first tap gives it the focus, later ones place
// the caret.
//
// The focus is the WidgetHost's, which lays the system's edit control over the widget and copies that
// control's text back with set_text. Where there is no host, the edits keep the focus among themselves.
#pragma once

#include "ui/edit_listener.h"
#include "ui/text_widget.h"

namespace tarvesk {

class EditWidget : public TextWidget {
public:
    explicit EditWidget(Widget& parent);
    ~EditWidget() override;

    // For the system's edit control; the widget paints no background.
    Rgba background_color() const { return background_color_; }

    Caret caret() const { return caret_; }

    void set_edit_listener(EditListener* listener) { edit_listener = listener; }

    bool has_focus() const;

    // Also puts the caret at the end.
    void take_focus();

    // Puts the caret at the end of a text that is new, and tells the listener of any.
    void set_text(const std::u16string& text) override;

    void load(const Properties& skin, const SkinNode* node) override;
    bool on_pointer_button(const PointerEvent& event) override;
    bool on_key(const KeyEvent& event) override;

    // Inserts at the caret. An edit without the focus swallows the text.
    bool on_text(std::u16string_view text) override;

protected:
    void on_visible_changed(bool effective) override;
    void arrange_y() override;

private:
    void give_up_focus();
    void move_to_front();

    void place_caret_at(IntPair point);
    void place_caret_on_line(const TextLayout::Gap& gap);
    bool on_arrow_key(KeyCode code);
    void step_caret_vertically(int direction);

    void delete_before_caret();
    void finish_edit();
    void tell_listener();

    EditListener* edit_listener = nullptr;
    Rgba background_color_;
};

Widget& create_edit_widget(Widget& parent);

}
