/*
 * Plays the part of the input panel around the keyboard's DLL: it prepares the device's files,
 * calls the COM entry points and feeds in stylus events. Handheld writes settings and layouts
 * first, then start() creates the input method, selects it and shows it. Stylus points are given
 * in the board's coordinates, turned into screen points, and dispatched at once, while time passes
 * only through screen.advance(). What the keyboard sends comes back through RecordingPanel, which
 * keeps raw calls, readable text and the keys that are down.
 */
#include "keyboard/handheld.h"

#include "core/product.h"
#include "platform/utf8.h"
#include "support/wait_until.h"

#include <map>
#include <sstream>

namespace tarvesk::test {

namespace {

// The cast to UINT makes a BYTE print as a number and not as a character: key 0x41 with flags 2
// gives "key 41 2".
template<typename... Numbers>
std::string describe_call(const char* name, Numbers... numbers)
{
    std::ostringstream text;
    text << name << std::hex;
    ((text << " " << static_cast<UINT>(numbers)), ...);
    return text.str();
}

std::string key_name(UINT key)
{
    static const std::map<UINT, std::string> names = { { VK_BACK, "back" }, { VK_RETURN, "enter" },
        { VK_SHIFT, "shift" }, { VK_CONTROL, "ctrl" }, { VK_SPACE, "space" }, { VK_DELETE, "delete" },
        { VK_LEFT, "left" }, { VK_UP, "up" }, { VK_RIGHT, "right" }, { VK_DOWN, "down" } };
    const auto found = names.find(key);
    // The virtual key codes of letters and digits are their ASCII characters, so 0x41 becomes "A".
    return found == names.end() ? std::string(1, static_cast<char>(key)) : found->second;
}

// A release must take out exactly one entry. It fails for a key that was not down, with 0, and for
// one that was pressed twice before, with 2.
void note_key(std::vector<UINT>& keys_down, UINT key, bool down)
{
    if (down)
        keys_down.push_back(key);
    else
        EXPECT_EQ(std::erase(keys_down, key), 1U) << "key " << key << " was not down";
}

}

CLSID keyboard_class()
{
    CLSID id;
    CLSIDFromString(INPUT_METHOD_CLASS_ID, &id);
    return id;
}

ComPointer<IClassFactory> create_factory(GetClassObject entry, CLSID id)
{
    void* factory = nullptr;
    if (entry(id, IID_IClassFactory, &factory) != S_OK)
        throw std::runtime_error("no class factory");
    return ComPointer<IClassFactory>(static_cast<IClassFactory*>(factory));
}

ComPointer<IInputMethod> create_input_method(GetClassObject entry)
{
    void* object = nullptr;
    // The factory is a temporary and is released at the end of this condition; the object has to
    // live on without it.
    if (create_factory(entry)->CreateInstance(nullptr, IID_IInputMethod, &object) != S_OK)
        throw std::runtime_error("no input method");
    return ComPointer<IInputMethod>(static_cast<IInputMethod*>(object));
}

HRESULT RecordingPanel::SetImInfo(IMINFO* info)
{
    infos.push_back(*info);
    return S_OK;
}

HRESULT RecordingPanel::SendVirtualKey(BYTE virtual_key, DWORD flags)
{
    // Comes before anything is recorded, so a failed call leaves no trace in calls, text or
    // keys_down.
    if (out_of_memory)
        throw std::bad_alloc();
    calls.push_back(describe_call("key", virtual_key, flags));
    const bool down = !(flags & KEYEVENTF_KEYUP);
    // Shift and control write nothing themselves and show up only as prefixes of the next key. The
    // text is made before the key joins keys_down, or it would be its own prefix, as in
    // <back+back>.
    if (down && virtual_key != VK_SHIFT && virtual_key != VK_CONTROL) {
        text += "<";
        for (const UINT modifier : keys_down)
            text += key_name(modifier) + "+";
        text += key_name(virtual_key) + ">";
    }
    note_key(keys_down, virtual_key, down);
    return S_OK;
}

HRESULT RecordingPanel::SendCharEvents(
    UINT virtual_key, UINT flags, UINT count, UINT* states, UINT* characters)
{
    // Only the first state and the first character are read, so both pointers have to be valid.
    calls.push_back(describe_call("character", virtual_key, flags, count, *states, *characters));
    const bool down = flags & KeyStateDownFlag;
    if (down)
        text += platform::to_utf8(std::u16string(1, static_cast<char16_t>(*characters)));
    note_key(keys_down, virtual_key, down);
    return S_OK;
}

Handheld::Handheld(Display display)
    : screen(display.size.x, display.size.y, display.dpi)
{
    // The shipped files go in first, so that the settings and layouts written next replace them.
    // The DLL is attached last, when the files and the panel's window are there.
    device.add_shipped_data();
    write_settings("");
    write_layout_file("english.txt", u"short en\nline1 @qwertyuiop\nline2 /asdfghjkl'\nline3 !?zxcvbnm,.\n");
    write_layout_file("russian.txt", u"short ru\nline1 йцукенгшщзх\nline2 фывапролджэ\nline3 ячсмитьбюъё\n");
    write_layout_file("german.txt", u"short de\nline1 qwertzuiopü\nline2 asdfghjklöä\nline3 yxcvbnmß,.-\n");
    write_layout_file("symbolic_layout.xtr",
        u"line1 1234567890-\nline2 @#%&*()+↑=/\nline3 ,.?!:'\"←↓→…\nline1_with_shift []{}<>\\|^~_\n");
    enable_layouts({ u"english", u"russian", u"german" });

    panel_class.register_with(DefWindowProc);
    panel_window = CreateWindowEx(WS_EX_TOPMOST | WS_EX_NOACTIVATE, panel_class.name(), u"", WS_POPUP, 0, 0,
        1, 1, nullptr, nullptr, nullptr, nullptr);
    DllMain(GetModuleHandle(nullptr), DLL_PROCESS_ATTACH, nullptr);
}

Handheld::~Handheld()
{
    // The object goes first, because the DLL can be unloaded only when nothing of it is in use.
    // After each test this also checks that no key was left down.
    input_method.reset();
    EXPECT_THAT(panel.keys_down, testing::IsEmpty());
    EXPECT_EQ(DllCanUnloadNow(), S_OK);
    DllMain(GetModuleHandle(nullptr), DLL_PROCESS_DETACH, nullptr);
    DestroyWindow(panel_window);
}

void Handheld::write_settings(const std::string& lines) const
{
    const bool has_style = lines.find("board_style") != std::string::npos;
    // The line break in front ends the caller's last line, which may come without one.
    device.write_bytes(PRODUCT / "settings.txt", lines + (has_style ? "\n" : "\nboard_style simple\n"));
}

void Handheld::write_layout_file(const std::string& name, std::u16string_view text) const
{
    device.write_text(PRODUCT / "layouts" / name, text);
}

void Handheld::enable_layouts(std::initializer_list<std::u16string_view> names) const
{
    std::u16string text;
    int number = 0;
    // The numbers give the order: english and russian become "layout_0=english" and
    // "layout_1=russian", one to a line.
    for (const std::u16string_view name : names)
        text += make_text("layout_", number++, "=", name, "\n");
    write_layout_file("layouts.ini", text);
}

void Handheld::install_settings_program() const
{
    // The count is written under another name and then renamed, so whoever waits for the note
    // never finds it half written.
    device.write_bytes(
        PRODUCT / "Cogwell.exe", "#!/bin/sh\nprintf %s \"$#\" > \"$0.new\" && mv \"$0.new\" \"$0.ran\"\n");
    permissions(device.folder() / PRODUCT / "Cogwell.exe", std::filesystem::perms::owner_all);
}

std::string Handheld::settings_program_start() const
{
    const std::filesystem::path note = PRODUCT / "Cogwell.exe.ran";
    return wait_until([&] { return device.exists(note); }) ? device.read_bytes(note) : "";
}

void Handheld::start(const std::string& settings, GetClassObject entry)
{
    // The old object is let go before the settings change, and the new one is created after, so a
    // test can call this repeatedly with other settings.
    input_method.reset();
    write_settings(settings);
    input_method = create_input_method(entry);
    input_method->RegisterCallback(&panel);
    EXPECT_EQ(input_method->Select(panel_window), S_OK);
    show();
}

void Handheld::show()
{
    EXPECT_EQ(input_method->Showing(), S_OK);
    IMINFO info;
    input_method->GetInfo(&info);
    const RECT& rect = info.rcSipRect;
    // The panel takes the place that the input method asks for before it reports its size, since
    // the keyboard then fits itself to the panel's window.
    MoveWindow(panel_window, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, TRUE);
    input_method->ReceiveSipInfo(nullptr);
    ShowWindow(panel_window, SW_SHOW);
    screen.dispatch_messages();
}

void Handheld::rotate()
{
    // Both measures are read before the resize, which swaps them.
    screen.resize(GetSystemMetrics(SM_CYSCREEN), GetSystemMetrics(SM_CXSCREEN));
    show();
}

int Handheld::index_of(std::u16string_view key) const
{
    // Names of function keys win over shown characters. The characters are those of the moment, so
    // the same key is found under another text after a change of layer.
    if (const int index = form().key_index(key); index != KeyboardForm::NO_KEY)
        return index;
    for (int index = 0; index < KeyboardForm::CHARACTER_KEYS; ++index) {
        if (form().key(index)->text() == key)
            return index;
    }
    throw std::runtime_error("no key shows " + platform::to_utf8(key));
}

IntPair Handheld::centre_of(int index) const
{
    const Widget& key = *form().key(index);
    return key.position() + divide_point(key.size(), 2.0);
}

IntPair Handheld::board_position() const
{
    RECT rect;
    GetWindowRect(panel_window, &rect);
    return { rect.left, rect.top };
}

POINT Handheld::on_screen(IntPair point) const
{
    const IntPair sum = board_position() + point;
    return { sum.x, sum.y };
}

void Handheld::press(IntPair point)
{
    // The point is remembered in board coordinates, so lift() and the next steps start from it and
    // are turned into screen points anew.
    screen.stylus_down(on_screen(stylus = point));
    screen.dispatch_messages();
}

void Handheld::move(IntPair point)
{
    screen.stylus_move(on_screen(stylus = point));
    screen.dispatch_messages();
}

void Handheld::lift()
{
    screen.stylus_up(on_screen(stylus));
    screen.dispatch_messages();
}

void Handheld::move_in_steps(IntPair point, int steps, DWORD apart)
{
    const IntPair from = stylus;
    for (int step = 1; step <= steps; ++step) {
        // Time passes for a step that is left out too. The step is multiplied before it is
        // divided, so the last one lands on the point exactly.
        screen.advance(apart);
        // A mouse that has not moved tells nothing.
        if (const IntPair next = from + divide_point(scale_point(point - from, step), steps); next != stylus)
            move(next);
    }
}

void Handheld::slide(IntPair point)
{
    constexpr int STEPS = 4;
    constexpr DWORD PAUSE = 30;
    constexpr DWORD REST = 360;
    // Takes 4 * 30 + 360 = 480 milliseconds and leaves the stylus down.
    move_in_steps(point, STEPS, PAUSE);
    screen.advance(REST);
}

void Handheld::hold(IntPair point, DWORD milliseconds)
{
    press(point);
    screen.advance(milliseconds);
    lift();
}

std::string Handheld::type(std::u16string_view keys)
{
    while (!keys.empty()) {
        // For "shift q" the first round taps "shift" and drops six characters; the second finds no
        // blank and takes the rest. Each key is looked up just before its tap, so it may be one
        // that the key before brought up. Two blanks in a row would ask for an empty name.
        const size_t length = std::min(keys.find(u' '), keys.size());
        tap(centre_of(keys.substr(0, length)));
        keys.remove_prefix(std::min(length + 1, keys.size()));
    }
    return typed();
}

bool Handheld::magnifier_visible()
{
    // Without such a window the handle is null, for which IsWindowVisible answers FALSE.
    return IsWindowVisible(FindWindow(u"tarvesk2_optional_window", nullptr));
}

}
