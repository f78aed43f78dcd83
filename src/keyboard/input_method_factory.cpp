#include "keyboard/input_method_factory.h"

#include "core/product.h"
#include "keyboard/guarded.h"
#include "keyboard/input_method.h"
#include "shell/application.h"

#include <tuple>

namespace tarvesk {

namespace {

bool is_input_method_class(REFCLSID class_id)
{
    CLSID ours;
    return SUCCEEDED(CLSIDFromString(INPUT_METHOD_CLASS_ID, &ours)) && class_id == ours;
}

}

InputMethodFactory::InputMethodFactory(REFCLSID class_id, HINSTANCE instance)
    : class_id(class_id)
{
    if (!Application::instance())
        process_application = std::make_unique<Application>(instance, PRODUCT_NAME);
}

HRESULT InputMethodFactory::QueryInterface(REFIID interface_id, void** object)
{
    if (!object)
        return E_POINTER;
    *object = nullptr;
    if (interface_id != IID_IUnknown && interface_id != IID_IClassFactory)
        return E_NOINTERFACE;
    *object = static_cast<IClassFactory*>(this);
    AddRef();
    return S_OK;
}

ULONG InputMethodFactory::AddRef()
{
    return ++ref_count;
}

ULONG InputMethodFactory::Release()
{
    const std::unique_ptr<InputMethodFactory> last_reference(--ref_count == 0 ? this : nullptr);
    return ref_count;
}

HRESULT InputMethodFactory::CreateInstance(IUnknown* outer, REFIID interface_id, void** object)
{
    if (object)
        *object = nullptr;
    if (outer)
        return CLASS_E_NOAGGREGATION;
    return guarded([&] {
        if (!is_input_method_class(class_id))
            return E_FAIL;
        auto input_method = std::make_unique<MyIInputMethod>(module_instance);
        const HRESULT result = input_method->QueryInterface(interface_id, object);
        // From here on the caller's reference owns the object.
        if (SUCCEEDED(result))
            std::ignore = input_method.release();
        return result;
    });
}

HRESULT InputMethodFactory::LockServer(BOOL lock)
{
    module_object_count += lock ? 1 : -1;
    return S_OK;
}

}
