#include "ui/label_edit_widget.h"

#include "ui/edit_widget.h"
#include "ui/widget_factory.h"

namespace tarvesk {

LabelEditWidget::LabelEditWidget(Widget& parent)
    : Widget(parent)
{
}

LabelEditWidget::~LabelEditWidget()
{
    // The edit must not outlive its listener.
    delete_children();
}

void LabelEditWidget::load(const Properties& skin, const SkinNode* node)
{
    Widget::load(skin, node);
    auto& edit = find_required<EditWidget>(*this, u"#edit");
    hint = &find_required(*this, u"#text");
    edit.set_edit_listener(this);
    edit.set_listener(this);
    hint->set_listener(nullptr);
}

void LabelEditWidget::on_text_changed(EditWidget& edit)
{
    hint->set_visible(edit.text().empty());
    if (edit_listener)
        edit_listener->on_text_changed(edit);
}

Widget& create_label_edit_widget(Widget& parent)
{
    return parent.make_child<LabelEditWidget>();
}

}
