// An input-method object together with the library that serves it. The object is released before the
// library is unloaded.
#pragma once

#include "input_panel/registered_input_method.h"
#include "platform/input_method.h"

#include <memory>

namespace platform {

class LoadedInputMethod {
public:
    explicit LoadedInputMethod(const RegisteredInputMethod& registered);

    // Null when the library could not be loaded or did not make the object.
    IInputMethod* get() const { return method.get(); }

private:
    // Leaves a library that is still in use where it is.
    struct Unload {
        void operator()(HINSTANCE library) const;
    };

    std::unique_ptr<ModuleHandle, Unload> library;
    std::unique_ptr<IInputMethod, ComRelease> method;
};

}
