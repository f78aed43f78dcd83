// The keyboard as a library: its entry points and the few values that all of its objects share. Everything
// runs on the input panel's thread.
#pragma once

#include "core/non_copyable.h"
#include "platform/com.h"
#include "platform/modules.h"

#include <memory>

MODULE_EXPORT BOOL DllMain(HINSTANCE instance, DWORD reason, void* reserved);

// Takes any class identifier; the factory checks it when it is asked for an object.
MODULE_EXPORT HRESULT DllGetClassObject(REFCLSID class_id, REFIID interface_id, void** object);
MODULE_EXPORT HRESULT DllCanUnloadNow();
MODULE_EXPORT HRESULT DllRegisterServer();
MODULE_EXPORT HRESULT DllUnregisterServer();

namespace tarvesk {

class Application;
class kbApplication;

extern HINSTANCE module_instance;

// The live COM objects and the server locks. The library may be unloaded while there are none.
extern int module_object_count;

// From the first class factory until the library is unloaded.
extern std::unique_ptr<Application> process_application;

// The keyboard on the screen. It is null while one is being built or destroyed, so that neither half of an
// object ever sees a window message.
extern std::unique_ptr<kbApplication> keyboard_application;

// Keeps the library loaded for as long as it lives.
class ModuleReference : NonCopyable {
public:
    ModuleReference() { ++module_object_count; }
    ~ModuleReference() { --module_object_count; }
};

}
