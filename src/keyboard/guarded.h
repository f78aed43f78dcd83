// The boundary between the library and its host, which no exception may cross.
#pragma once

#include "platform/com.h"

#include <new>
#include <type_traits>

namespace tarvesk {

// Answers the action's result, S_OK for an action without one, and a failure code when it throws.
template<typename Action>
HRESULT guarded(Action action) noexcept
{
    try {
        if constexpr (std::is_void_v<decltype(action())>) {
            action();
            return S_OK;
        } else {
            return action();
        }
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    } catch (...) {
        return E_FAIL;
    }
}

}
