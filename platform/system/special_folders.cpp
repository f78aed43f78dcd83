/*
 * Turns a folder number into an item list that holds nothing but a pointer to a constant path,
 * which a second call copies out as text.
 */
#include "platform/special_folders.h"

#include "system/names.h"

#include <cstdlib>

struct ITEMIDLIST {
    LPCWSTR path;
};

namespace {

LPCWSTR path_of(int folder)
{
    switch (folder) {
    case CSIDL_PROGRAMS:
        return u"\\Windows\\Start Menu\\Programs";
    case CSIDL_PERSONAL:
        return u"\\My Documents";
    case CSIDL_STARTUP:
        return u"\\Windows\\StartUp";
    case CSIDL_STARTMENU:
        return u"\\Windows\\Start Menu";
    case CSIDL_WINDOWS:
        return u"\\Windows";
    case CSIDL_PROGRAM_FILES:
        return u"\\Program Files";
    default:
        return nullptr;
    }
}

}

// The list comes from malloc and belongs to the caller, who frees it. The path inside is a literal
// and must not be freed. On failure the caller's pointer is left null.
HRESULT SHGetSpecialFolderLocation(HWND, int folder, ITEMIDLIST** item_list)
{
    *item_list = nullptr;
    const LPCWSTR path = path_of(folder);
    if (!path)
        return E_INVALIDARG;
    *item_list = static_cast<ITEMIDLIST*>(std::malloc(sizeof(ITEMIDLIST)));
    if (!*item_list)
        return E_OUTOFMEMORY;
    (*item_list)->path = path;
    return S_OK;
}

BOOL SHGetPathFromIDList(const ITEMIDLIST* item_list, LPWSTR path)
{
    return item_list && platform::copy_name(item_list->path, path, MAX_PATH);
}
