// The panel as its input method sees it: keys go on to the focused program, and what the input method
// says about itself goes to the panel.
#pragma once

#include "platform/input_method.h"

#include <functional>

namespace platform {

// A member of the panel, which outlives its use; the references are not counted.
class PanelCallback final : public IIMCallback {
public:
    explicit PanelCallback(std::function<void(const IMINFO&)> on_info);

    HRESULT QueryInterface(REFIID interface_id, void** object) override;
    ULONG AddRef() override { return 1; }
    ULONG Release() override { return 1; }

    HRESULT SetImInfo(IMINFO* info) override;
    HRESULT SendVirtualKey(BYTE virtual_key, DWORD flags) override;
    HRESULT SendCharEvents(
        UINT virtual_key, UINT key_flags, UINT count, UINT* shift_states, UINT* characters) override;

private:
    std::function<void(const IMINFO&)> on_info;
};

}
