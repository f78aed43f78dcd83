#include "input_panel/loaded_input_method.h"

#include "platform/modules.h"

namespace platform {

namespace {

template<typename Function>
Function* entry_point(HINSTANCE library, LPCWSTR name)
{
    return reinterpret_cast<Function*>(GetProcAddress(library, name));
}

}

LoadedInputMethod::LoadedInputMethod(const RegisteredInputMethod& registered)
    : library(LoadLibrary(registered.library.c_str()))
{
    if (!library)
        return;
    auto* const get_class_object =
        entry_point<HRESULT(REFCLSID, REFIID, void**)>(library.get(), u"DllGetClassObject");
    void* object = nullptr;
    if (!get_class_object || FAILED(get_class_object(registered.class_id, IID_IClassFactory, &object)))
        return;

    const std::unique_ptr<IClassFactory, ComRelease> factory(static_cast<IClassFactory*>(object));
    if (SUCCEEDED(factory->CreateInstance(nullptr, IID_IInputMethod, &object)))
        method.reset(static_cast<IInputMethod*>(object));
}

void LoadedInputMethod::Unload::operator()(HINSTANCE library) const
{
    auto* const can_unload = entry_point<HRESULT()>(library, u"DllCanUnloadNow");
    if (!can_unload || can_unload() == S_OK)
        FreeLibrary(library);
}

}
