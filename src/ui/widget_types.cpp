/*
 * Registers a table of widget names and their creators with the factory and takes them off again
 * when the object dies. Each object keeps the list of names that it registered itself, and only
 * that list drives the clean-up, so the names of others stay as they are.
 */
#include "ui/widget_types.h"

#include "ui/button_widget.h"
#include "ui/checkbox_widget.h"
#include "ui/clip_widget.h"
#include "ui/color_widget.h"
#include "ui/edit_widget.h"
#include "ui/image_widget.h"
#include "ui/label_edit_widget.h"
#include "ui/old_text_widget.h"
#include "ui/progress_widget.h"
#include "ui/table_widget.h"
#include "ui/text_widget.h"
#include "ui/vlist_widget.h"
#include "ui/widget_factory.h"

namespace tarvesk {

namespace {

struct WidgetType {
    std::u16string_view name;
    WidgetCreator creator;
};

constexpr WidgetType WIDGET_TYPES[] = {
    { u"node", create_node_widget },
    { u"text", create_text_widget },
    { u"color", create_color_widget },
    { u"image", create_image_widget },
    { u"edit", create_edit_widget },
    { u"htable", create_htable_widget },
    { u"vtable", create_vtable_widget },
    { u"button", create_button_widget },
    { u"vlist", create_vlist_widget },
    { u"checkbox", create_checkbox_widget },
    { u"progress", create_progress_widget },
    { u"oldtext", create_oldtext_widget },
    { u"label_edit", create_label_edit_widget },
    { u"clip", create_clip_widget },
};

}

WidgetTypes::WidgetTypes(std::u16string_view left_out)
{
    try {
        for (const WidgetType& type : WIDGET_TYPES) {
            if (type.name == left_out)
                continue;
            register_node_type(type.name, type.creator);
            // A name is noted only once its registration went through. When the third one throws,
            // the list holds two names, and the roll-back leaves the taken one to its holder.
            registered.push_back(type.name);
        }
    } catch (...) {
        // The destructor does not run for an object whose constructor throws, so the roll-back has
        // to happen here.
        unregister_all();
        throw;
    }
}

WidgetTypes::~WidgetTypes()
{
    unregister_all();
}

void WidgetTypes::unregister_all()
{
    for (; !registered.empty(); registered.pop_back())
        unregister_node_type(registered.back());
}

}
