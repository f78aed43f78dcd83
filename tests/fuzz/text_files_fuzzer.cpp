// Takes the input for the settings, the layout list, the layouts and the key maps. A keyboard is started on
// them and pressed in each style, and the list is edited as the settings program would.

#include "fuzz/bundle.h"
#include "input_panel/input_panel.h"
#include "keyboard/input_method.h"
#include "keyboard/kb_application.h"
#include "keyboard/key_names.h"
#include "platform/memory_screen.h"
#include "shell/application.h"
#include "support/test_device.h"

namespace tarvesk::test {
namespace {

// The name alone decides the folder: "vk_a.txt" goes to layouts/virtual_keys, "a.txt" to layouts.
std::filesystem::path place_of(const std::string& name)
{
    if (name == "settings.txt")
        return PRODUCT / name;
    return PRODUCT / (name.starts_with("vk_") ? "layouts/virtual_keys" : "layouts") / name;
}

// A key's position is relative to the board, so the window's corner is added to get a point on the
// screen. With the board at 10, a key at 4 that is 20 wide has its centre at 10 + 4 + 10 = 24. The
// window is asked each time, in case it has moved.
POINT centre_of_key(int index)
{
    RECT board;
    GetWindowRect(keyboard_application->main_window(), &board);
    const Widget& key = *keyboard_application->form().key(index);
    const IntPair centre = key.position() + divide_point(key.size(), 2.0);
    return { board.left + centre.x, board.top + centre.y };
}

int function_key(std::u16string_view name)
{
    return keyboard_application->form().key_index(name);
}

// The time passes between the touch and the move, so it is spent on the first key. Giving the same
// key twice makes a plain press, or a held one.
void press(platform::MemoryScreen& screen, int first_key, DWORD milliseconds, int last_key)
{
    screen.stylus_down(centre_of_key(first_key));
    screen.advance(milliseconds);
    screen.stylus_move(centre_of_key(last_key));
    screen.dispatch_messages();
    screen.stylus_up(centre_of_key(last_key));
    screen.dispatch_messages();
}

void use_keyboard(platform::MemoryScreen& screen, const TestDevice& device)
{
    constexpr DWORD LONG_ENOUGH_TO_ZOOM = 370;
    constexpr DWORD LONG_ENOUGH_TO_REPEAT = 1100;
    MyIInputMethod method(nullptr);
    platform::InputPanel panel(method, u"Tarvesk");

    // A later line overrides an earlier one, so this leaves the other values exactly as they are.
    const std::string settings = device.read_bytes(place_of("settings.txt"));
    // These two bytes are the UTF-16 little-endian byte order mark. The added line has to match:
    // "b" becomes two bytes, 62 00, in such a file and one byte otherwise.
    const bool is_wide = settings.starts_with("\xFF\xFE");
    // Each style drags between a different pair of keys, mirrored about the middle: the first to
    // the last, then index 10 to the tenth before the last.
    int key = 0;
    for (const auto& [style, value] : board_style_names()) {
        std::string line;
        for (const char16_t character : u"\nboard_style " + style)
            line.append({ static_cast<char>(character), '\0' }, 0, is_wide ? 2 : 1);
        // Built from the text read at the start, so the file has one added style line at a time.
        // It has to be written before Showing for the keyboard to appear with that style in place.
        device.write_bytes(place_of("settings.txt"), settings + line);
        method.Showing();
        press(screen, key, LONG_ENOUGH_TO_ZOOM, KeyboardForm::CHARACTER_KEYS - 1 - key);
        key += 10;
    }

    using namespace key_name;
    // Each function key is followed by a character key, so what it switched is also typed with.
    for (const std::u16string_view name : { SHIFT, LAYOUT, LAYOUT, CTRL, EXTRA, SHIFT }) {
        press(screen, function_key(name), 1, function_key(name));
        press(screen, 12, 1, 12);
    }
    press(screen, function_key(BACKSPACE), LONG_ENOUGH_TO_REPEAT, function_key(BACKSPACE));
}

// Both lists are read before anything is removed, so the layout added is the last of those
// available before the edit.
void edit_layout_list()
{
    LayoutSettings layouts;
    const std::vector<std::u16string> enabled = LayoutSettings::get_enabled_layouts();
    const std::vector<std::u16string> available = LayoutSettings::get_available_layouts();
    layouts.remove_layout(enabled.front());
    if (!available.empty())
        layouts.add_layout(available.back());
}

void fuzz(const std::uint8_t* data, size_t size)
{
    // Made anew for each input, because the run itself rewrites settings and the layout list.
    const TestDevice device;
    std::filesystem::copy(TARVESK_STAGE / PRODUCT / "skins", device.folder() / PRODUCT / "skins",
        std::filesystem::copy_options::recursive);
    for (const BundledFile& file : unpack_bundle(data, size))
        device.write_bytes(place_of(file.name), file.bytes);

    // An odd length gives an upright screen, an even one a wide screen. The application is
    // declared after the screen and the device, so it is destroyed before them.
    platform::MemoryScreen screen(size % 2 ? 240 : 320, size % 2 ? 320 : 240);
    const Application application(nullptr, u"Tarvesk");
    use_keyboard(screen, device);
    edit_layout_list();
}

}
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    tarvesk::test::fuzz(data, size);
    return 0;
}
