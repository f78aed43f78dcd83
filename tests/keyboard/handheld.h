// A handheld on the memory screen, with a stand-in for the input panel that records what the keyboard sends.
//
// It has the shipped skin, but layouts of its own: english, russian and german, enabled in that order, and a
// symbol layer. Points are in the board's coordinates.
#pragma once

#include "keyboard/kb_application.h"
#include "keyboard/module.h"
#include "platform/memory_screen.h"
#include "support/test_device.h"

#include <gmock/gmock.h>

#include <ostream>

namespace tarvesk {

inline void PrintTo(IntPair pair, std::ostream* out)
{
    *out << pair.x << " " << pair.y;
}

}

namespace tarvesk::test {

struct Display {
    IntPair size;
    int dpi;
};

constexpr Display PORTRAIT = { { 240, 320 }, 96 };
constexpr Display LANDSCAPE = { { 320, 240 }, 96 };
constexpr Display DENSE_PORTRAIT = { { 480, 640 }, 192 };
constexpr Display DENSE_LANDSCAPE = { { 640, 480 }, 192 };

// Places in the symbol layer.
constexpr int LEFT_ARROW_KEY = 29;
constexpr int SETTINGS_KEY = 32;

// Milliseconds. By default a press of this length has reached the full zoom, but not the repeat.
constexpr DWORD FULL_ZOOM = 520;

template<typename Interface>
using ComPointer = std::unique_ptr<Interface, platform::ComRelease>;

using GetClassObject = decltype(&DllGetClassObject);

CLSID keyboard_class();
ComPointer<IClassFactory> create_factory(
    GetClassObject entry = DllGetClassObject, CLSID id = keyboard_class());
ComPointer<IInputMethod> create_input_method(GetClassObject entry = DllGetClassObject);

class RecordingPanel final : public IIMCallback {
public:
    HRESULT QueryInterface(REFIID, void**) override { return E_NOINTERFACE; }
    ULONG AddRef() override { return 1; }
    ULONG Release() override { return 1; }
    HRESULT SetImInfo(IMINFO* info) override;
    HRESULT SendVirtualKey(BYTE virtual_key, DWORD flags) override;
    HRESULT SendCharEvents(UINT virtual_key, UINT flags, UINT count, UINT* states, UINT* characters) override;

    // Every call with its arguments, in hexadecimal.
    std::vector<std::string> calls;

    // In UTF-8. A virtual key looks like <back>, or <ctrl+shift+left>.
    std::string text;

    std::vector<UINT> keys_down;
    std::vector<IMINFO> infos;

    // Has SendVirtualKey throw.
    bool out_of_memory = false;
};

class Handheld {
public:
    explicit Handheld(Display display = PORTRAIT);
    ~Handheld();

    // Lines of settings.txt. The keys that they leave out keep their values, but the style is "simple".
    void write_settings(const std::string& lines) const;
    void write_layout_file(const std::string& name, std::u16string_view text) const;
    void enable_layouts(std::initializer_list<std::u16string_view> names) const;

    // Puts a stand-in for the settings program in its place. It notes how many arguments it was started with.
    void install_settings_program() const;

    // The note of the stand-in's first start, once it has come; empty when it never does.
    std::string settings_program_start() const;

    // Creates the input method, and selects and shows it as the panel would.
    void start(const std::string& settings = "", GetClassObject entry = DllGetClassObject);
    void show();
    void rotate();

    // A function key by its name, a character key by what it shows. Throws when there is none.
    int index_of(std::u16string_view key) const;
    IntPair centre_of(int index) const;
    IntPair centre_of(std::u16string_view key) const { return centre_of(index_of(key)); }
    bool is_pressed(std::u16string_view key) const { return form().key(index_of(key))->is_pressed(); }

    void press(IntPair point);
    void move(IntPair point);
    void lift();

    // Moves from where the stylus is in evenly spaced steps, this long apart, the last of them onto the
    // point, as a mouse does: a step that would not move is left out.
    void move_in_steps(IntPair point, int steps, DWORD apart);

    // Moves in a few steps, too slowly for a stroke, and rests there long enough for the smoothing to catch
    // up.
    void slide(IntPair point);

    void hold(IntPair point, DWORD milliseconds);
    void tap(IntPair point) { hold(point, TAP); }

    // Taps the keys, given with blanks between them, and answers what has been typed.
    std::string type(std::u16string_view keys);

    // What has been typed since the last call.
    std::string typed() { return std::exchange(panel.text, {}); }

    const KeyboardForm& form() const { return keyboard_application->form(); }
    IntPair board_position() const;
    static bool magnifier_visible();

    TestDevice device;
    platform::MemoryScreen screen;
    RecordingPanel panel;
    HWND panel_window = nullptr;
    ComPointer<IInputMethod> input_method;

private:
    static constexpr DWORD TAP = 30;

    POINT on_screen(IntPair point) const;

    WindowClass panel_class { u"TestPanel", nullptr };
    IntPair stylus;
};

}
