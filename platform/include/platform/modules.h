// The running program, the libraries it loads, and the resources that either carries.
#pragma once

#include "platform/types.h"

#include <span>

// Marks an entry point that a library exports.
#define MODULE_EXPORT extern "C" [[gnu::visibility("default")]]

// The reasons for which a library's `BOOL DllMain(HINSTANCE, DWORD reason, void*)` is called.
constexpr DWORD DLL_PROCESS_DETACH = 0;
constexpr DWORD DLL_PROCESS_ATTACH = 1;

using FARPROC = void (*)();

PLATFORM_API HINSTANCE LoadLibrary(LPCWSTR path);
PLATFORM_API BOOL FreeLibrary(HINSTANCE library);
PLATFORM_API FARPROC GetProcAddress(HINSTANCE library, LPCWSTR name);

// A null name or module stands for the running program.
PLATFORM_API HINSTANCE GetModuleHandle(LPCWSTR name);

// Answers the length of the device path, or `capacity` when it was cut short.
PLATFORM_API DWORD GetModuleFileName(HINSTANCE module, LPWSTR path, DWORD capacity);

// Resources are known by number only.
inline LPCWSTR MAKEINTRESOURCE(WORD id)
{
    return reinterpret_cast<LPCWSTR>(std::uintptr_t { id });
}

namespace platform {

enum class ResourceType {
    Bitmap, // A .bmp file of 24 bits per pixel.
    Icon, // A .bmp file of 32 bits per pixel, with alpha.
    MenuBar, // The soft keys' captions in UTF-8, one a line.
};

struct Resource {
    ResourceType type;
    WORD id;
    std::span<const BYTE> bytes;
};

// A static object of this class gives its resources to the module in which it lies. The resource
// compiler writes one.
class PLATFORM_API ResourceTable {
public:
    explicit ResourceTable(std::span<const Resource> resources);
    ~ResourceTable();
    ResourceTable(const ResourceTable&) = delete;
    ResourceTable& operator=(const ResourceTable&) = delete;
};

// Empty when the module has no such resource.
PLATFORM_API std::span<const BYTE> find_resource(HINSTANCE module, ResourceType type, WORD id);

}
