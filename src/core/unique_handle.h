// Ownership of a platform handle for which null means none.
#pragma once

#include <memory>
#include <type_traits>

namespace tarvesk {

template<auto close>
struct HandleCloser {
    template<typename Handle>
    void operator()(Handle handle) const
    {
        close(handle);
    }
};

// For instance UniqueHandle<HWND, DestroyWindow>.
template<typename Handle, auto close>
using UniqueHandle = std::unique_ptr<std::remove_pointer_t<Handle>, HandleCloser<close>>;

}
