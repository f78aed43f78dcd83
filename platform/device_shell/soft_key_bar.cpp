// The soft-key bar at the bottom of the screen, and who gets the hardware keys: a bar or the program.
#include "device_shell/control.h"
#include "device_shell/panel_messages.h"
#include "device_shell/sketch.h"
#include "device_shell/tap_tracker.h"
#include "platform/modules.h"
#include "platform/shell.h"
#include "platform/utf8.h"
#include "windows/shell_support.h"

namespace platform {

namespace {

constexpr LPCWSTR BAR_CLASS = u"SoftKeyBar";

// In pixels at the normal density.
constexpr int TEXT_SIZE = 12;

// A key counts as a hot key only while both bits are set.
constexpr WORD HOT_KEY_BITS = SHMBOF_NODEFAULT | SHMBOF_NOTIFY;

// One flag for all bars in this process. A bar reads it whenever it applies its overrides, so a
// later change of bits respects it too.
bool program_has_all_keys = false;

std::u16string caption_lines(const SHMENUBARINFO& info)
{
    const auto bytes =
        find_resource(info.hInstRes, ResourceType::MenuBar, static_cast<WORD>(info.nToolBarId));
    std::u16string lines = from_utf8({ reinterpret_cast<const char*>(bytes.data()), bytes.size() });
    // Captions are split at the line feed alone, so a carriage return would otherwise be left at
    // the end of one.
    std::erase(lines, u'\r');
    return lines;
}

// A running input panel has its own bar in the same place. Windows that are never activated all lie on top,
// in no fixed order between processes, so this bar gives way by staying hidden.
void show_unless_panel_runs(HWND bar)
{
    const bool wanted = !FindWindow(PANEL_CLASS, nullptr);
    if (wanted != (IsWindowVisible(bar) != FALSE))
        ShowWindow(bar, wanted ? SW_SHOW : SW_HIDE);
}

class SoftKeyBar {
public:
    SoftKeyBar(HWND window, const CREATESTRUCT& creation)
        : window(window)
    {
        // These are the creation parameters that SHCreateMenuBar passes on. A bar created without
        // them has no parent and no captions.
        if (const auto* info = static_cast<const SHMENUBARINFO*>(creation.lpCreateParams)) {
            parent = info->hwndParent;
            captions = caption_lines(*info);
        }
    }

    std::optional<LRESULT> on_message(UINT message, WPARAM wparam, LPARAM lparam)
    {
        if (message == WM_PAINT) {
            paint();
            return 0;
        }
        // The panel may have come or gone since, so the bar checks again whether it should be
        // seen.
        if (message == WM_SETTINGCHANGE)
            show_unless_panel_runs(window);
        if (message == SHCMBM_OVERRIDEKEY)
            return change_override(static_cast<BYTE>(wparam), LOWORD(lparam), HIWORD(lparam));
        if (const auto tapped = taps.follow(window, message, lparam, { area_of(VK_F1), area_of(VK_F2) }))
            press(tapped == area_of(VK_F1) ? VK_F1 : VK_F2);
        return std::nullopt;
    }

    void apply_overrides() const
    {
        // Keys that are no longer hot keys stay in the map, so that this loop also withdraws their
        // override.
        for (const auto& [key, bits] : overrides)
            override_key(parent, key, is_hot_key(key) && !program_has_all_keys);
    }

private:
    // Answers the previous bits.
    WORD change_override(BYTE key, WORD mask, WORD bits)
    {
        const WORD previous = overrides[key];
        // Only the bits in the mask change: previous 0101 with mask 0011 and bits 0010 gives 0110.
        overrides[key] = (previous & ~mask) | (bits & mask);
        apply_overrides();
        return previous;
    }

    bool is_hot_key(BYTE key) const
    {
        const auto entry = overrides.find(key);
        return entry != overrides.end() && (entry->second & HOT_KEY_BITS) == HOT_KEY_BITS;
    }

    RECT area_of(BYTE key) const
    {
        const auto [width, height] = client_size(window);
        // The halves share the middle edge, so an odd width leaves no gap: 241 gives 0 to 120 and
        // 120 to 241.
        return key == VK_F1 ? RECT { 0, 0, width / 2, height } : RECT { width / 2, 0, width, height };
    }

    std::u16string_view caption_of(BYTE key) const
    {
        std::u16string_view rest = captions;
        // From "Menu\nBack" this drops five units and leaves "Back". Without a line feed the right
        // key's caption is empty.
        if (key == VK_F2)
            rest.remove_prefix(rest.find(u'\n') == rest.npos ? rest.size() : rest.find(u'\n') + 1);
        return rest.substr(0, rest.find(u'\n'));
    }

    void press(BYTE key) const
    {
        // The choice depends on the key's bits alone. A tap on a hot key arrives as WM_HOTKEY even
        // while the program has all hardware keys.
        if (is_hot_key(key)) {
            // The low word holds the modifiers and the high word the key. The release is a second
            // WM_HOTKEY, told apart by MOD_KEYUP.
            PostMessage(parent, WM_HOTKEY, key, MAKELONG(0, key));
            PostMessage(parent, WM_HOTKEY, key, MAKELONG(MOD_KEYUP, key));
        } else {
            PostMessage(parent, WM_KEYDOWN, key, 0);
            PostMessage(parent, WM_KEYUP, key, KEY_WAS_DOWN);
        }
    }

    void paint() const
    {
        const int scale = shell_scale();
        Sketch bar(client_size(window));
        bar.fill(bar.bounds(), SHELL_BACKGROUND);
        for (const BYTE key : { VK_F1, VK_F2 }) {
            if (taps.is_pressed(area_of(key)))
                bar.fill(area_of(key), SHELL_ACCENT_PRESSED);
            bar.write(caption_of(key), area_of(key),
                { TEXT_SIZE * scale, FW_BOLD, SHELL_TEXT,
                    DT_SINGLELINE | DT_CENTER | DT_VCENTER | DT_END_ELLIPSIS });
        }
        // The outline is drawn last, so that a pressed key's fill doesn't cover it.
        bar.fill({ 0, 0, bar.bounds().right, scale }, SHELL_OUTLINE);
        bar.paint(window);
    }

    HWND window;
    HWND parent = nullptr;
    std::u16string captions; // The left key's line, then the right one's.
    std::map<BYTE, WORD> overrides;
    TapTracker taps;
};

const BuiltInClass bar_class(BAR_CLASS, control_procedure<SoftKeyBar>);

int give_program_all_keys(bool all)
{
    // The flag must be set before the loop, because apply_overrides reads it. Calls aren't
    // counted: one GXCloseInput undoes any number of GXOpenInput calls.
    program_has_all_keys = all;
    for (const auto& [window, bar] : live_controls<SoftKeyBar>())
        bar->apply_overrides();
    return TRUE;
}

}

}

using namespace platform;

BOOL SHCreateMenuBar(SHMENUBARINFO* info)
{
    if (!info || !info->hwndParent)
        return FALSE;
    const int height = SHELL_BAR_HEIGHT * shell_scale();
    // The bar is created hidden, without WS_VISIBLE, so it doesn't flash up over a running panel.
    // WS_EX_NOACTIVATE keeps a tap on it from taking the activation from the program. At scale 1
    // on a screen 320 high, its top is at 294.
    info->hwndMB = CreateWindowEx(WS_EX_NOACTIVATE, BAR_CLASS, nullptr, WS_POPUP, 0,
        GetSystemMetrics(SM_CYSCREEN) - height, GetSystemMetrics(SM_CXSCREEN), height, info->hwndParent,
        nullptr, nullptr, info);
    show_unless_panel_runs(info->hwndMB);
    return info->hwndMB != nullptr;
}

int GXOpenInput()
{
    return give_program_all_keys(true);
}

int GXCloseInput()
{
    return give_program_all_keys(false);
}
