// The basics of COM: result codes, identifiers, the two interfaces every server has, and task memory.
#pragma once

#include "platform/types.h"

#include <array>

using HRESULT = std::int32_t;

constexpr HRESULT S_OK = 0;
constexpr HRESULT S_FALSE = 1;
constexpr HRESULT E_NOTIMPL = static_cast<HRESULT>(0x80004001);
constexpr HRESULT E_NOINTERFACE = static_cast<HRESULT>(0x80004002);
constexpr HRESULT E_POINTER = static_cast<HRESULT>(0x80004003);
constexpr HRESULT E_FAIL = static_cast<HRESULT>(0x80004005);
constexpr HRESULT E_OUTOFMEMORY = static_cast<HRESULT>(0x8007000E);
constexpr HRESULT E_INVALIDARG = static_cast<HRESULT>(0x80070057);
constexpr HRESULT CLASS_E_NOAGGREGATION = static_cast<HRESULT>(0x80040110);

constexpr bool SUCCEEDED(HRESULT result)
{
    return result >= 0;
}

constexpr bool FAILED(HRESULT result)
{
    return result < 0;
}

struct GUID {
    DWORD Data1 = 0;
    WORD Data2 = 0;
    WORD Data3 = 0;
    std::array<BYTE, 8> Data4 = {};

    bool operator==(const GUID&) const = default;
};

using IID = GUID;
using CLSID = GUID;
using REFIID = const IID&;
using REFCLSID = const CLSID&;

constexpr IID IID_IUnknown = { 0, 0, 0, { 0xC0, 0, 0, 0, 0, 0, 0, 0x46 } };
constexpr IID IID_IClassFactory = { 1, 0, 0, { 0xC0, 0, 0, 0, 0, 0, 0, 0x46 } };

// An object is freed by its last Release, never through an interface pointer.
struct IUnknown {
    virtual HRESULT QueryInterface(REFIID interface_id, void** object) = 0;
    virtual ULONG AddRef() = 0;
    virtual ULONG Release() = 0;

protected:
    ~IUnknown() = default;
};

struct IClassFactory : IUnknown {
    virtual HRESULT CreateInstance(IUnknown* outer, REFIID interface_id, void** object) = 0;
    virtual HRESULT LockServer(BOOL lock) = 0;

protected:
    ~IClassFactory() = default;
};

PLATFORM_API HRESULT CoInitializeEx(void* reserved, DWORD flags);
PLATFORM_API void CoUninitialize();
PLATFORM_API void CoTaskMemFree(void* memory);

// Reads the registry's form, "{5B1C7D20-4E93-...}".
PLATFORM_API HRESULT CLSIDFromString(LPCWSTR text, CLSID* class_id);

namespace platform {

// The deleter of a std::unique_ptr that holds one reference to a COM object.
struct ComRelease {
    void operator()(IUnknown* object) const { object->Release(); }
};

}
