#include "settings_app/settings_program.h"

#include "core/product.h"
#include "settings_app/languages.h"
#include "settings_app/main_form.h"
#include "shell/skin_application.h"
#include "skin/properties.h"
#include "ui/skin_errors.h"

#include <optional>

namespace tarvesk {

namespace {

constexpr int BROKEN_INSTALLATION = -1;

constexpr char16_t NO_LANGUAGES[] = u"No languages, please reinstall\n"
                                    u"Не найдены языковые файлы, нужна переустановка\n";

int report_failure(const SkinApplication& application, const std::u16string& text)
{
    MessageBox(application.game().window(), text.c_str(), PRODUCT_NAME, MB_OK);
    return BROKEN_INSTALLATION;
}

// False when the skin does not have what the form needs.
bool run_main_form(
    SkinApplication& application, Properties& skin, LayoutSettings& layouts, ZoomSettings& zoom)
{
    try {
        MainForm form(skin, layouts, zoom);
        form.menu().open(u"MainMenu", u"", true);
        application.set_listener(&form);
        application.run();
        return true;
    } catch (const nodrex::NodeNotFoundInSkin&) {
        return false;
    } catch (const nodrex::NodeNotFound&) {
        return false;
    } catch (const nodrex::NodeNotRegistered&) {
        return false;
    }
}

}

int run_settings_program(std::u16string_view command_line)
{
    if (Application::show_running_instance_open_bracket(command_line, PRODUCT_NAME))
        return 0;

    // These go last, so that the window is gone before the layout list is saved.
    std::optional<LayoutSettings> layout_settings;
    std::optional<ZoomSettings> zoom_settings;

    SkinApplication application(PRODUCT_NAME);
    application.set_gx_input(false);
    application.set_show_taskbar(false);
    application.set_orientation(get_screen_info().orientation);

    Properties skin;
    if (skin.load_skin(install_path(u"/skins/bin/default.skin"), get_screen_info())) {
        // Without its language files the program is as broken as without its skin, and says so to its caller.
        if (!load_language(skin, PRODUCT_NAME))
            return report_failure(application, NO_LANGUAGES);
        LayoutSettings& layouts = layout_settings.emplace();
        if (run_main_form(application, skin, layouts, zoom_settings.emplace()))
            return 0;
    }
    return report_failure(application, skin.translate(u"NoSkins"));
}

}
