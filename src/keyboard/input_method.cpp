#include "keyboard/input_method.h"

#include "core/log.h"
#include "core/product.h"
#include "keyboard/execute_file.h"
#include "keyboard/guarded.h"
#include "keyboard/kb_application.h"
#include "keyboard/screen_geometry.h"
#include "platform/shell.h"

namespace tarvesk {

namespace {

struct ButtonImage {
    IntPair size;
    WORD bitmap;
};

constexpr ButtonImage WIDE_IMAGE = { { 32, 16 }, 504 };
constexpr ButtonImage NARROW_IMAGE = { { 16, 16 }, 505 };
constexpr COLORREF BUTTON_MASK = RGB(0xC0, 0xC0, 0xC0);

// The size of the record on the device.
constexpr DWORD IMINFO_SIZE = 40;

// The objects of a process share their settings, which go with the last of them.
std::weak_ptr<KeyboardSettings> keyboard_settings;

std::shared_ptr<KeyboardSettings> share_keyboard_settings()
{
    std::shared_ptr<KeyboardSettings> settings = keyboard_settings.lock();
    if (!settings)
        keyboard_settings = settings = std::make_shared<KeyboardSettings>();
    return settings;
}

HIMAGELIST create_image_list(HINSTANCE instance, const ButtonImage& image)
{
    HIMAGELIST list = ImageList_Create(image.size.x, image.size.y, ILC_MASK, 1, 1);
    const UniqueHandle<HBITMAP, DeleteObject> bitmap(LoadBitmap(instance, MAKEINTRESOURCE(image.bitmap)));
    if (bitmap)
        ImageList_AddMasked(list, bitmap.get(), BUTTON_MASK);
    return list;
}

void log_line(const char* line)
{
    guarded([=] { get_log() << line; });
}

void log_rect(const char* label, const RECT& rect)
{
    get_log() << label << rect.left << " " << rect.right << " " << rect.top << " " << rect.bottom << "\n";
}

}

MyIInputMethod::MyIInputMethod(HINSTANCE instance)
    : instance(instance)
{
    if (!skin.load_skin(install_path(u"skins/bin/default.skin"), get_screen_info())) {
        MessageBox(nullptr, skin.translate(u"NoSkins").c_str(), PRODUCT_NAME, MB_OK);
        return;
    }
    get_log() << "CInputMethod: \n";
    settings = share_keyboard_settings();
    const SkinNode* board = skin.find_node(KeyboardForm::oriented_name(BOARD_NODE, is_landscape()));
    const IntPair size = skin.get_point(board, u"design_size", {});
    sip_design_size = { limit_coordinate(size.x), limit_coordinate(size.y) };
    get_log() << "    SIP size " << sip_design_size << "\n";
}

MyIInputMethod::~MyIInputMethod()
{
    delete_keyboard();
}

HRESULT MyIInputMethod::QueryInterface(REFIID interface_id, void** object)
{
    log_line("MyIInputMethod::QueryInterface :\n");
    if (!object)
        return E_POINTER;
    if (interface_id == IID_IUnknown || interface_id == IID_IInputMethod) {
        *object = static_cast<IInputMethod*>(this);
        AddRef();
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

ULONG MyIInputMethod::AddRef()
{
    log_line("MyIInputMethod::AddRef :\n");
    return ++ref_count;
}

ULONG MyIInputMethod::Release()
{
    log_line("MyIInputMethod::Release :\n");
    const std::unique_ptr<MyIInputMethod> last_reference(--ref_count == 0 ? this : nullptr);
    return ref_count;
}

HRESULT MyIInputMethod::Select(HWND panel_window)
{
    log_line("Select: \n");
    if (!settings)
        return E_FAIL;
    sip_window = panel_window;
    return guarded([&] {
        rebuild_keyboard();
        get_log() << "    SIPsize: " << sip_design_size << "\n";
    });
}

HRESULT MyIInputMethod::Deselect()
{
    log_line("MyIInputMethod::deselect:\n");
    sip_image_lists.wide.reset();
    sip_image_lists.narrow.reset();
    delete_keyboard();
    sip_window = nullptr;
    return S_OK;
}

HRESULT MyIInputMethod::Showing()
{
    return guarded([&] {
        get_log() << "MyIInputMethod::Showing : " << sip_design_size << "\n";
        if (!settings)
            return E_FAIL;

        if (keyboard_application)
            keyboard_application->reload_settings();
        else
            settings->reload();

        if (!sip_window) {
            // There is no window for a keyboard, but the panel may go on to ask for its size.
            sip_design_size = KeyboardForm(skin, BOARD_NODE, is_landscape(), settings->zoom_settings).size();
        } else if (!own_keyboard() || GetSystemMetrics(SM_CXSCREEN) != keyboard_screen_width) {
            rebuild_keyboard();
            get_log() << "    screen width changed: " << sip_design_size << "\n";
        }
        return S_OK;
    });
}

HRESULT MyIInputMethod::Hiding()
{
    log_line("MyIInputMethod::Hiding:\n");
    return S_OK;
}

HRESULT MyIInputMethod::GetInfo(IMINFO* info)
{
    log_line("MyIInputMethod::GetInfo:\n");
    if (!info)
        return E_POINTER;
    return guarded([&] {
        if (!sip_image_lists.wide) {
            sip_image_lists.wide.reset(create_image_list(instance, WIDE_IMAGE));
            sip_image_lists.narrow.reset(create_image_list(instance, NARROW_IMAGE));
        }
        describe(*info, SIPF_DOCKED);
    });
}

HRESULT MyIInputMethod::ReceiveSipInfo(SIPINFO*)
{
    return guarded([&] {
        RECT panel;
        if (!own_keyboard() || !GetClientRect(sip_window, &panel))
            return;
        const int height = panel.bottom - panel.top;
        MoveWindow(own_keyboard()->main_window(), 0, 0, panel.right - panel.left, height, TRUE);
        log_rect("MyIInputMethod::ReceiveSipInfo ", panel);
        if (height == sip_design_size.y || !callback)
            return;

        IMINFO info;
        info.cbSize = IMINFO_SIZE;
        describe(info, SIPF_ON | SIPF_DOCKED);
        callback->SetImInfo(&info);
        log_rect("   ", info.rcSipRect);
    });
}

HRESULT MyIInputMethod::RegisterCallback(IIMCallback* new_callback)
{
    log_line("MyIInputMethod::RegisterCallback :\n");
    callback = new_callback;
    if (kbApplication* keyboard = own_keyboard())
        keyboard->set_callback(callback);
    return S_OK;
}

HRESULT MyIInputMethod::GetImData(DWORD, void*)
{
    return E_NOTIMPL;
}

HRESULT MyIInputMethod::SetImData(DWORD, void*)
{
    return E_NOTIMPL;
}

HRESULT MyIInputMethod::UserOptionsDlg(HWND)
{
    return guarded(start_settings_program);
}

kbApplication* MyIInputMethod::own_keyboard() const
{
    return keyboard_application && keyboard_application->is_built_from(skin) ? keyboard_application.get()
                                                                             : nullptr;
}

void MyIInputMethod::rebuild_keyboard()
{
    // The old keyboard has to give up its window classes first.
    keyboard_application.reset();
    keyboard_application = std::make_unique<kbApplication>(skin, *settings, instance, sip_window);
    keyboard_application->set_callback(callback);
    sip_design_size = keyboard_application->form_size();
    keyboard_screen_width = GetSystemMetrics(SM_CXSCREEN);
}

void MyIInputMethod::delete_keyboard()
{
    if (own_keyboard())
        keyboard_application.reset();
}

void MyIInputMethod::describe(IMINFO& info, DWORD flags) const
{
    const IntPair position = docked_position(sip_design_size, get_bottom_offset());
    info.hImageNarrow = sip_image_lists.narrow.get();
    info.hImageWide = sip_image_lists.wide.get();
    info.iNarrow = 0;
    info.iWide = 0;
    info.fdwFlags = flags;
    info.rcSipRect = to_rect(position, sip_design_size);
}

}
