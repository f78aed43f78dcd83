// What the keys of a kbApplication do: the states of shift, Ctrl and the symbol layer, the layouts, and
// sending through the panel.

#include "core/log.h"
#include "keyboard/execute_file.h"
#include "keyboard/kb_application.h"
#include "keyboard/key_names.h"

namespace tarvesk {

namespace {

constexpr DWORD KEY_DOWN = KEYEVENTF_SILENT;
constexpr DWORD KEY_UP = KEYEVENTF_SILENT | KEYEVENTF_KEYUP;

// Stands in the log for whatever would tell what was typed.
constexpr const char* SECRET = "*";

void send_character(IIMCallback& callback, UINT virtual_key, UINT character)
{
    UINT down_state = KeyStateDownFlag;
    callback.SendCharEvents(virtual_key, KeyStateDownFlag, 1, &down_state, &character);
    UINT up_state = KeyShiftNoCharacterFlag;
    callback.SendCharEvents(virtual_key, KeyStatePrevDownFlag, 1, &up_state, &character);
}

}

void kbApplication::press_current_key()
{
    int index = KeyboardForm::NO_KEY;
    std::u16string name;
    if (form_.current_key_name(index, name))
        process_key(index, name);
    invalidate();
}

void kbApplication::process_key(int index, std::u16string_view name)
{
    // The log may be read by others, and what is typed can be a password: character keys stay unnamed.
    if (index >= KeyboardForm::CHARACTER_KEYS)
        get_log() << "process key :" << index << ", " << name << "\n";
    else
        get_log() << "process key :" << SECRET << ", " << SECRET << "\n";
    const bool had_shift = shift_on;
    const bool had_symbols = symbol_layer;

    if (index >= KeyboardForm::CHARACTER_KEYS)
        process_function_key(name);
    else
        process_character_key(index);

    show_toggle_keys();
    if (shift_on != had_shift || symbol_layer != had_symbols || name == key_name::LAYOUT)
        reload_layout();
    form_.update_shift_pictures(shift_on);
    // The lock outlives enter, which shows the keys in lower case; only capitals that show look locked.
    form_.show_capitals_lock(shift_on && caps_lock);
}

void kbApplication::process_function_key(std::u16string_view name)
{
    if (name == key_name::SPACE)
        space();
    else if (name == key_name::ENTER)
        enter();
    else if (name == key_name::BACKSPACE)
        backspace();
    else if (name == key_name::CTRL)
        ctrl_on = !ctrl_on;
    else if (name == key_name::EXTRA)
        toggle_symbol_layer();
    else if (name == key_name::LAYOUT)
        layout_key();
    else if (name == key_name::SHIFT)
        shift();
}

void kbApplication::process_character_key(int index)
{
    if (is_settings_key(index)) {
        start_settings_program();
        reload_pending = true;
        return;
    }
    if (index < 0 || std::cmp_greater_equal(index, layout.size()))
        return;

    BYTE virtual_key = 0;
    if (KeyboardForm::special_key_vk(layout[index], virtual_key))
        send_key(virtual_key, shift_on);
    else
        on_character(layout[index]);
}

void kbApplication::space()
{
    get_log() << "ZiVodudoza::space\n";
    send_key(VK_SPACE, shift_on);
    symbol_layer = shift_on = caps_lock = ctrl_on = false;
}

void kbApplication::enter()
{
    get_log() << "on enter\n";
    send_key(VK_RETURN, shift_on);
    ctrl_on = shift_on = false;
}

void kbApplication::backspace()
{
    get_log() << "on backspace\n";
    send_key(shift_on ? VK_DELETE : VK_BACK, false);
    ctrl_on = false;
}

// A double tap locks the capitals. In the symbol layer a single one does.
void kbApplication::shift()
{
    if (caps_lock) {
        shift_on = caps_lock = false;
    } else if (symbol_layer) {
        shift_on = caps_lock = true;
    } else if (!shift_on) {
        shift_on = true;
        shift_clock.restart();
    } else {
        shift_on = caps_lock = shift_clock.elapsed() < zoom_settings.double_click_delay;
    }
}

void kbApplication::toggle_symbol_layer()
{
    symbol_layer = !symbol_layer;
    shift_on = caps_lock = ctrl_on = false;
}

void kbApplication::layout_key()
{
    settings.layout_settings.switch_layout(std::exchange(typed_since_switch, false));
    if (symbol_layer)
        symbol_layer = shift_on = false;
}

bool kbApplication::is_settings_key(int index) const
{
    return symbol_layer && index == zoom_settings.settings_id && index >= 0
        && index < KeyboardForm::CHARACTER_KEYS;
}

void kbApplication::show_toggle_keys(int except)
{
    const auto show = [&](std::u16string_view name, bool on) {
        if (form_.key_index(name) != except)
            form_.set_button_state(name, on);
    };
    show(key_name::SHIFT, shift_on);
    show(key_name::CTRL, ctrl_on);
    show(key_name::EXTRA, symbol_layer);
}

// A layout that the form cannot show is not typed from either: the keys keep the characters that they had.
void kbApplication::reload_layout()
{
    KeyboardLayout new_layout;
    std::u16string new_short_name = short_name;
    const std::u16string& name = settings.layout_settings.current_layout();
    if (LayoutSettings::load_layout(name, new_layout, new_short_name, shift_on, symbol_layer)
        && new_layout.size() == KeyboardForm::CHARACTER_KEYS) {
        layout_loaded(new_layout, new_short_name);
        return;
    }
    get_log() << "(!Error) with loading layout\n";
    // The settings key still comes and goes with the symbol layer.
    form_.apply_layout(layout, short_name, symbol_layer);
}

// The symbol layer has no name of its own; its layout key shows that of the current layout.
void kbApplication::reload_short_name()
{
    KeyboardLayout unused;
    std::u16string name;
    if (symbol_layer
        && LayoutSettings::load_layout(settings.layout_settings.current_layout(), unused, name, false, false))
        short_name = name;
}

void kbApplication::layout_loaded(const KeyboardLayout& new_layout, const std::u16string& new_short_name)
{
    get_log() << "LAYOUT loaded: " << new_layout << "\n";
    layout = new_layout;
    short_name = new_short_name;
    form_.apply_layout(layout, short_name, symbol_layer);
}

void kbApplication::send_key(BYTE virtual_key, bool with_shift) const
{
    if (!callback)
        return;
    if (ctrl_on)
        callback->SendVirtualKey(VK_CONTROL, KEY_DOWN);
    if (with_shift)
        callback->SendVirtualKey(VK_SHIFT, KEY_DOWN);
    callback->SendVirtualKey(virtual_key, KEY_DOWN);
    callback->SendVirtualKey(virtual_key, KEY_UP);
    if (with_shift)
        callback->SendVirtualKey(VK_SHIFT, KEY_UP);
    if (ctrl_on)
        callback->SendVirtualKey(VK_CONTROL, KEY_UP);
}

void kbApplication::on_character(char16_t character)
{
    if (!symbol_layer)
        typed_since_switch = true;
    get_log() << "on character :" << SECRET << "\n";
    if (!caps_lock)
        shift_on = false;

    const int virtual_key = settings.layout_settings.char_to_vk(character);
    get_log() << "on character\n";
    if (ctrl_on)
        send_key(static_cast<BYTE>(virtual_key), false);
    else if (callback)
        send_character(*callback, virtual_key, character);
    ctrl_on = false;
}

}
