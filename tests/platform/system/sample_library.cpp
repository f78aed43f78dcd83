// A library that records in the registry what is done with it.
#include "platform/com.h"
#include "platform/modules.h"
#include "registry_access.h"

using namespace tarvesk::test;

namespace {

void count(LPCWSTR event)
{
    set_number(u"Sample", event, get_number(u"Sample", event).value_or(0) + 1);
}

// Counts when the library's static objects are destroyed, either as it is unloaded or as the
// process exits with it still loaded.
const struct Witness {
    ~Witness() { count(u"Unloaded"); }
} witness;

constexpr BYTE PICTURE[] = { 1, 2, 3 };
constexpr platform::Resource RESOURCES[] = { { platform::ResourceType::Bitmap, 7, PICTURE } };
const platform::ResourceTable resource_table(RESOURCES);

HINSTANCE own_instance = nullptr;

}

MODULE_EXPORT BOOL DllMain(HINSTANCE instance, DWORD reason, void*)
{
    // Kept so that SampleInstance can show which handle DllMain was given.
    own_instance = instance;
    count(reason == DLL_PROCESS_ATTACH ? u"Attached" : u"Detached");
    // The mere presence of Refuse makes this FALSE, even if its number is 0. The attach has been
    // counted by then.
    return !get_number(u"Sample", u"Refuse");
}

MODULE_EXPORT HINSTANCE SampleInstance()
{
    return own_instance;
}

MODULE_EXPORT HRESULT DllRegisterServer()
{
    count(u"Registered");
    return S_OK;
}

MODULE_EXPORT HRESULT DllUnregisterServer()
{
    // Fails every time, which lets a test see how a failed unregistration is reported.
    return E_FAIL;
}
