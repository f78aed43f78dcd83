/*
 * Loads, finds and frees libraries through dlopen, and answers for the resources compiled into
 * them. One list, kept behind a recursive lock, holds the running program first and each loaded
 * library after it; handles are numbers looked up in that list. Resource tables sign themselves in
 * from their constructors, which can run inside dlopen before the library has its entry. They are
 * therefore filed under the loader's record of their image, and find_resource matches that record
 * with the module's.
 */
#include "platform/modules.h"

#include "platform/utf8.h"
#include "system/device_path.h"
#include "system/failure.h"
#include "system/handle_table.h"
#include "system/immortal.h"
#include "system/names.h"

#include <algorithm>
#include <dlfcn.h>
#include <list>
#include <map>
#include <mutex>

namespace fs = std::filesystem;
using namespace platform;

namespace {

struct CloseLibrary {
    void operator()(void* library) const { dlclose(library); }
};

using HostLibrary = std::unique_ptr<void, CloseLibrary>;

// The loader's record of a program or library, by which an address is traced to its module.
using Image = const void*;

struct Module {
    HostLibrary library;
    fs::path path;
    HINSTANCE handle = reinterpret_cast<HINSTANCE>(next_handle_number());
    int references = 1;

    // Stays null if dlinfo fails. The pointer is of the same kind that dladdr1 gives for
    // RTLD_DL_LINKMAP, which is what lets find_resource compare the two.
    Image image() const
    {
        void* record = nullptr;
        dlinfo(library.get(), RTLD_DI_LINKMAP, static_cast<void*>(&record));
        return record;
    }

    // A library without a DllMain counts as content.
    bool notify(DWORD reason) const
    {
        const auto entry =
            reinterpret_cast<BOOL (*)(HINSTANCE, DWORD, void*)>(dlsym(library.get(), "DllMain"));
        return !entry || entry(handle, reason, nullptr);
    }
};

struct Modules {
    // The program has to be the first entry, as program() takes the front of the list, and
    // FreeLibrary refuses to remove it. If the link cannot be read, its path stays empty.
    Modules()
    {
        std::error_code ignored;
        loaded.push_back(
            { HostLibrary(dlopen(nullptr, RTLD_NOW)), fs::read_symlink("/proc/self/exe", ignored) });
    }

    Module& program() { return loaded.front(); }

    template<typename Predicate>
    Module* find_if(Predicate predicate)
    {
        const auto module = std::find_if(loaded.begin(), loaded.end(), predicate);
        return module == loaded.end() ? nullptr : &*module;
    }

    // A null handle means the program; callers that must not accept that check for null
    // themselves.
    Module* find(HINSTANCE handle)
    {
        return handle ? find_if([=](const Module& module) { return module.handle == handle; }) : &program();
    }

    // Recursive, because a library calls back while it is being loaded and unloaded.
    std::recursive_mutex lock;
    // A list, because references to a module are held while its DllMain runs, and that may load
    // further libraries.
    std::list<Module> loaded;
    std::map<const ResourceTable*, std::pair<Image, std::span<const Resource>>> resources;
};

// Holds the lock for as long as it lives.
class LockedModules {
public:
    Modules* operator->() const { return &modules; }

private:
    // Declared before the guard, which is initialised from it.
    Modules& modules = immortal<Modules>();
    std::lock_guard<std::recursive_mutex> guard { modules.lock };
};

}

HINSTANCE LoadLibrary(LPCWSTR path)
{
    const LockedModules modules;
    fs::path host_path = to_host_path(name_view(path));
    HostLibrary library(dlopen(host_path.c_str(), RTLD_NOW | RTLD_LOCAL));
    if (!library)
        return fail<HINSTANCE>(ERROR_FILE_NOT_FOUND);
    // dlopen answers with the same pointer for a library that is already open, though under
    // another path. The extra opening is given back when `library` goes out of scope, so a module
    // owns one opening however many references it has.
    if (Module* known = modules->find_if([&](const Module& module) { return module.library == library; })) {
        ++known->references;
        return known->handle;
    }
    // Listed before DllMain is called, so that the library can already be found by its handle from
    // there.
    modules->loaded.push_back({ std::move(library), std::move(host_path) });
    const Module& module = modules->loaded.back();
    if (module.notify(DLL_PROCESS_ATTACH))
        return module.handle;
    // The only reference goes, so DllMain also hears DLL_PROCESS_DETACH. The error is set
    // afterwards, so that nothing done while unloading replaces it.
    FreeLibrary(module.handle);
    return fail<HINSTANCE>(ERROR_ACCESS_DENIED);
}

BOOL FreeLibrary(HINSTANCE library)
{
    const LockedModules modules;
    Module* module = modules->find(library);
    if (!module || module == &modules->program())
        return fail(ERROR_INVALID_HANDLE);
    // After two loads, the first call takes the count from 2 to 1 and leaves the library in place;
    // the second unloads it.
    if (--module->references > 0)
        return TRUE;
    module->notify(DLL_PROCESS_DETACH);
    // The library's static objects go only once the list is in order again.
    const HostLibrary closing = std::move(module->library);
    modules->loaded.remove_if([=](const Module& other) { return other.handle == library; });
    return TRUE;
}

FARPROC GetProcAddress(HINSTANCE library, LPCWSTR name)
{
    const LockedModules modules;
    // Unlike in find, null does not stand for the program here.
    const Module* module = library ? modules->find(library) : nullptr;
    if (!module)
        return fail<FARPROC>(ERROR_INVALID_HANDLE);
    void* address = dlsym(module->library.get(), to_utf8(name_view(name)).c_str());
    return address ? reinterpret_cast<FARPROC>(address) : fail<FARPROC>(ERROR_INVALID_PARAMETER);
}

// Compares whole file names, extension included and letter case ignored. The reference count stays
// as it was.
HINSTANCE GetModuleHandle(LPCWSTR name)
{
    const LockedModules modules;
    if (!name)
        return modules->program().handle;
    const Module* found = modules->find_if([wanted = fold_case(name)](const Module& module) {
        return fold_case(from_utf8(module.path.filename().native())) == wanted;
    });
    return found ? found->handle : fail<HINSTANCE>(ERROR_FILE_NOT_FOUND);
}

DWORD GetModuleFileName(HINSTANCE handle, LPWSTR path, DWORD capacity)
{
    const LockedModules modules;
    const Module* module = modules->find(handle);
    if (!module)
        return fail<DWORD>(ERROR_INVALID_HANDLE);
    const std::u16string name = to_device_path(module->path);
    // A cut name is told by the answer being equal to the capacity: a name of 10 units gives 10
    // with room for 11, but also 10 with room for 10, where only 9 units and the terminator fit.
    return copy_name(name, path, capacity) ? static_cast<DWORD>(name.size()) : capacity;
}

namespace platform {

ResourceTable::ResourceTable(std::span<const Resource> resources)
{
    const LockedModules modules;
    Dl_info symbol = {};
    void* image = nullptr;
    // Finds the image whose memory holds this table. A table outside every image, such as one on
    // the heap, is counted as the program's.
    const bool is_static = dladdr1(this, &symbol, &image, RTLD_DL_LINKMAP) != 0;
    modules->resources[this] = { is_static ? image : modules->program().image(), resources };
}

ResourceTable::~ResourceTable()
{
    LockedModules()->resources.erase(this);
}

std::span<const BYTE> find_resource(HINSTANCE handle, ResourceType type, WORD id)
{
    const LockedModules modules;
    const Module* module = modules->find(handle);
    if (!module)
        return {};
    // A module may have several tables; the first match wins, in the order of the tables'
    // addresses.
    for (const auto& [table, contents] : modules->resources) {
        if (contents.first != module->image())
            continue;
        for (const Resource& resource : contents.second) {
            if (resource.type == type && resource.id == id)
                return resource.bytes;
        }
    }
    return {};
}

}
