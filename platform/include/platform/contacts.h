// The device's contacts: reading them through the object model, and being told of changes.
#pragma once

#include "platform/com.h"
#include "platform/heaps.h"

#include <map>
#include <memory>
#include <string>

using CEOID = DWORD;

// The property in the high word, its type in the low word.
using CEPROPID = DWORD;

// An item's identifier, a number. Every other property is a text.
constexpr CEPROPID PIMPR_OID = 0x10000066;

constexpr ULONG CEDB_ALLOWREALLOC = 1;
constexpr WORD CEDB_PROPNOTFOUND = 0x100;

// Posted to a window that is logged on; wParam is the item's identifier. A remote change is one that
// synchronisation has brought.
constexpr UINT PIM_ITEM_CREATED_LOCAL = 0x8100;
constexpr UINT PIM_ITEM_DELETED_LOCAL = 0x8101;
constexpr UINT PIM_ITEM_CHANGED_LOCAL = 0x8102;
constexpr UINT PIM_ITEM_CREATED_REMOTE = 0x8105;
constexpr UINT PIM_ITEM_DELETED_REMOTE = 0x8106;
constexpr UINT PIM_ITEM_CHANGED_REMOTE = 0x8107;

constexpr IID IID_IPOutlookApp2 = { 0xAF7D0DC7, 0x3D35, 0x424B,
    { 0xAA, 0x60, 0x27, 0xA3, 0x8B, 0x8B, 0x62, 0x9E } };

struct CEPROPVAL {
    CEPROPID propid = 0;
    WORD wFlags = 0; // With CEDB_PROPNOTFOUND, `val` holds nothing.
    union {
        LPCWSTR lpwstr;
        ULONG ulVal;
    } val = {};
};

struct IItem : IUnknown {
    // Gives one value for each identifier. The values and their texts are one block of `heap`, which
    // the caller frees. `flags` has to be CEDB_ALLOWREALLOC.
    virtual HRESULT GetProps(
        const CEPROPID* ids, ULONG flags, WORD count, CEPROPVAL** values, ULONG* size, HANDLE heap) = 0;

protected:
    ~IItem() = default;
};

struct IPOutlookApp : IUnknown {
    // Until Logoff or the last Release, the window hears of the changes that this process makes.
    virtual HRESULT Logon(HWND window) = 0;
    virtual HRESULT Logoff() = 0;

protected:
    ~IPOutlookApp() = default;
};

struct IPOutlookApp2 : IPOutlookApp {
    // The item shows the contact as it is at this moment.
    virtual HRESULT GetItemFromOidEx(CEOID oid, DWORD flags, IItem** item) = 0;

protected:
    ~IPOutlookApp2() = default;
};

namespace platform {

using ContactTexts = std::map<CEPROPID, std::u16string>;

enum class ChangeOrigin { Local, Remote };

PLATFORM_API std::unique_ptr<IPOutlookApp, ComRelease> open_contacts();

// Answers 0 on failure. No identifier is given out twice.
PLATFORM_API CEOID add_contact(const ContactTexts& texts, ChangeOrigin origin);

// Replaces all of the contact's texts.
PLATFORM_API bool change_contact(CEOID oid, const ContactTexts& texts, ChangeOrigin origin);
PLATFORM_API bool delete_contact(CEOID oid, ChangeOrigin origin);

}
