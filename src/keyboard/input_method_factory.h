// The class factory through which the input panel creates the input method.
#pragma once

#include "keyboard/module.h"

namespace tarvesk {

class InputMethodFactory final : public IClassFactory {
public:
    // Starts with one reference. The first factory of a process creates its Application.
    InputMethodFactory(REFCLSID class_id, HINSTANCE instance);

    HRESULT QueryInterface(REFIID interface_id, void** object) override;
    ULONG AddRef() override;
    ULONG Release() override;
    HRESULT CreateInstance(IUnknown* outer, REFIID interface_id, void** object) override;
    HRESULT LockServer(BOOL lock) override;

private:
    ModuleReference module_reference;
    ULONG ref_count = 1;
    CLSID class_id;
};

}
