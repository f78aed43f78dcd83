#include "input_panel/panel_callback.h"

namespace platform {

PanelCallback::PanelCallback(std::function<void(const IMINFO&)> on_info)
    : on_info(std::move(on_info))
{
}

HRESULT PanelCallback::QueryInterface(REFIID interface_id, void** object)
{
    if (!object)
        return E_POINTER;
    *object = interface_id == IID_IUnknown ? this : nullptr;
    return *object ? S_OK : E_NOINTERFACE;
}

HRESULT PanelCallback::SetImInfo(IMINFO* info)
{
    if (!info)
        return E_POINTER;
    on_info(*info);
    return S_OK;
}

HRESULT PanelCallback::SendVirtualKey(BYTE virtual_key, DWORD flags)
{
    keybd_event(virtual_key, 0, flags, 0);
    return S_OK;
}

HRESULT PanelCallback::SendCharEvents(
    UINT virtual_key, UINT key_flags, UINT count, UINT* shift_states, UINT* characters)
{
    if (!shift_states || !characters)
        return E_POINTER;
    return PostKeybdMessage(nullptr, virtual_key, key_flags, count, shift_states, characters) ? S_OK : E_FAIL;
}

}
