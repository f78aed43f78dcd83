// A full-screen program that shows the skin's node "Form" and prints each new text of its edit "field". The
// settings program has no edit of its own.

#include "core/product.h"
#include "platform/program.h"
#include "platform/utf8.h"
#include "shell/skin_application.h"
#include "skin/properties.h"
#include "ui/edit_widget.h"
#include "ui/root_widget.h"
#include "ui/widget_factory.h"

#include <iostream>

using namespace tarvesk;

namespace {

struct Printer final : EditListener {
    void on_text_changed(EditWidget& edit) override
    {
        std::cout << platform::to_utf8(edit.text()) << std::endl;
    }
};

}

int WinMain(HINSTANCE, HINSTANCE, LPWSTR, int)
{
    SkinApplication application(u"Edit probe");
    application.set_show_taskbar(false);
    application.set_orientation(get_screen_info().orientation);

    Properties skin;
    Printer printer;
    RootWidget form;
    if (!skin.load_skin(install_path(u"skins/bin/default.skin"), get_screen_info())
        || !form.reload(skin, u"Form"))
        return 1;
    find_required<EditWidget>(form, u"field").set_edit_listener(&printer);

    application.show_container(form, false);
    application.run();
    application.close_container(form);
    return 0;
}
