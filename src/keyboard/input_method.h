// The COM object that the input panel talks to. It loads the skin and the settings, and while it is
// selected it keeps a keyboard in the panel's window.
//
// The panel may call it in any order. A process has one keyboard: of several objects, the one that was
// selected or shown last has it.
#pragma once

#include "core/unique_handle.h"
#include "keyboard/keyboard_settings.h"
#include "keyboard/module.h"
#include "platform/image_list.h"
#include "platform/input_method.h"
#include "skin/properties.h"

namespace tarvesk {

class MyIInputMethod final : public IInputMethod {
public:
    // Starts without a reference. Tells the user when there is no skin.
    explicit MyIInputMethod(HINSTANCE instance);
    ~MyIInputMethod();

    HRESULT QueryInterface(REFIID interface_id, void** object) override;
    ULONG AddRef() override;
    ULONG Release() override;

    // Select and Showing answer E_FAIL when no keyboard can be built from the skin.
    HRESULT Select(HWND panel_window) override;
    HRESULT Deselect() override;

    // Takes up changed settings, and follows a rotation of the screen.
    HRESULT Showing() override;
    HRESULT Hiding() override;
    HRESULT GetInfo(IMINFO* info) override;
    HRESULT ReceiveSipInfo(SIPINFO* info) override;
    HRESULT RegisterCallback(IIMCallback* new_callback) override;
    HRESULT GetImData(DWORD size, void* data) override;
    HRESULT SetImData(DWORD size, void* data) override;
    HRESULT UserOptionsDlg(HWND parent) override;

private:
    using ImageList = UniqueHandle<HIMAGELIST, ImageList_Destroy>;

    // The pictures of the panel's button.
    struct ImageLists {
        ImageList narrow;
        ImageList wide;
    };

    // Null when there is no keyboard, or when it is another object's.
    kbApplication* own_keyboard() const;
    void rebuild_keyboard();
    void delete_keyboard();
    void describe(IMINFO& info, DWORD flags) const;

    ModuleReference module_reference;
    HWND sip_window = nullptr; // Null while the object is not selected.
    Properties skin;
    std::shared_ptr<KeyboardSettings> settings; // Null when the skin did not load.
    IIMCallback* callback = nullptr;
    ULONG ref_count = 0;
    HINSTANCE instance;
    IntPair sip_design_size;
    // The screen's width when the keyboard was built. A board may be narrower than the screen, so its own
    // width is no sign of a rotation.
    int keyboard_screen_width = 0;
    ImageLists sip_image_lists;
};

}
