// The "SIPPREF" control, which makes the input panel follow the focus of the edits beside it.
#include "device_shell/control.h"
#include "platform/shell.h"
#include "windows/shell_support.h"

#include <set>
#include <string_view>

namespace platform {

namespace {

// The windows whose edit last lost the focus with the panel down. The user or the program has put it away
// there, and it is left to them to bring it back. This outlasts the control, which a program may create
// anew for each edit.
struct DecliningWindows : std::set<HWND> { };

bool is_panel_up()
{
    SIPINFO info;
    return SHSipInfo(SPI_GETSIPINFO, 0, &info, 0) && (info.fdwFlags & SIPF_ON);
}

class PanelPreference {
public:
    PanelPreference(HWND window, const CREATESTRUCT&)
        : parent(GetParent(window))
    {
        watch_focus(window);
    }

    std::optional<LRESULT> on_message(UINT message, WPARAM wparam, LPARAM lparam) const
    {
        if (message != WM_FOCUSCHANGED)
            return std::nullopt;
        const bool gained = is_sibling_edit(reinterpret_cast<HWND>(wparam));
        const bool lost = is_sibling_edit(reinterpret_cast<HWND>(lparam));
        if (gained && !lost && !immortal<DecliningWindows>().contains(parent))
            SHSipPreference(parent, SIP_UP);
        else if (lost && !gained)
            put_panel_away();
        return 0;
    }

private:
    bool is_sibling_edit(HWND window) const
    {
        WCHAR name[MAX_PATH] = {};
        return GetParent(window) == parent && GetClassName(window, name, MAX_PATH) > 0
            && std::u16string_view(name) == u"Edit";
    }

    void put_panel_away() const
    {
        auto& declining = immortal<DecliningWindows>();
        std::erase_if(declining, [&](HWND window) { return window == parent || !IsWindow(window); });
        if (is_panel_up())
            SHSipPreference(parent, SIP_DOWN);
        else
            declining.insert(parent);
    }

    HWND parent;
};

}

}

BOOL SHInitExtraControls()
{
    static const platform::BuiltInClass control(
        u"SIPPREF", platform::control_procedure<platform::PanelPreference>);
    return TRUE;
}
