// The skin type "label_edit": an edit "#edit" with a hint "#text" that shows while the edit is empty. Until
// the text first changes, the hint is left as it is.
#pragma once

#include "ui/edit_listener.h"
#include "ui/widget.h"

namespace tarvesk {

class LabelEditWidget : public Widget, private EditListener {
public:
    explicit LabelEditWidget(Widget& parent);
    ~LabelEditWidget() override;

    // Is told after the hint has followed the change.
    void set_edit_listener(EditListener* listener) { edit_listener = listener; }

    // Throws NodeNotFound when the edit or the hint is missing.
    void load(const Properties& skin, const SkinNode* node) override;

private:
    void on_text_changed(EditWidget& edit) override;

    Widget* hint = nullptr;
    EditListener* edit_listener = nullptr;
};

Widget& create_label_edit_widget(Widget& parent);

}
