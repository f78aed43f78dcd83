#include "keyboard/module.h"

#include "core/product.h"
#include "keyboard/guarded.h"
#include "keyboard/input_method_factory.h"
#include "keyboard/kb_application.h"
#include "keyboard/registration.h"
#include "shell/application.h"

namespace tarvesk {

HINSTANCE module_instance = nullptr;
int module_object_count = 0;

// In this order, because the keyboard's repeat timer needs the application's scheduler to the last.
std::unique_ptr<Application> process_application;
std::unique_ptr<kbApplication> keyboard_application;

}

using namespace tarvesk;

BOOL DllMain(HINSTANCE instance, DWORD reason, void*)
{
    if (reason == DLL_PROCESS_ATTACH) {
        module_instance = instance;
    } else if (reason == DLL_PROCESS_DETACH) {
        // No window may outlive the code of its procedure.
        keyboard_application.reset();
        process_application.reset();
    }
    return TRUE;
}

HRESULT DllGetClassObject(REFCLSID class_id, REFIID interface_id, void** object)
{
    if (!object)
        return E_POINTER;
    *object = nullptr;
    return guarded([&] {
        const std::unique_ptr<IClassFactory, platform::ComRelease> factory(
            std::make_unique<InputMethodFactory>(class_id, module_instance).release());
        return factory->QueryInterface(interface_id, object);
    });
}

HRESULT DllCanUnloadNow()
{
    return module_object_count == 0 ? S_OK : S_FALSE;
}

HRESULT DllRegisterServer()
{
    return guarded([] { return register_input_method(INPUT_METHOD_CLASS_ID); });
}

HRESULT DllUnregisterServer()
{
    return guarded([] { return unregister_input_method(INPUT_METHOD_CLASS_ID); });
}
