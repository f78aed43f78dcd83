/*
 * Offers the stored contacts through COM-style objects and tells logged-on windows about changes.
 * A program opens the application object, logs a window on and asks for items by identifier; an
 * item is a copy of the texts as they were when it was asked for. Adding, changing and deleting go
 * past these objects straight to the table, under its lock, and then post a message to each
 * subscriber. Only a change that has been stored is announced.
 */
#include "platform/contacts.h"

#include "device_shell/contact_table.h"
#include "platform/windows.h"
#include "system/heap_memory.h"
#include "system/immortal.h"

#include <algorithm>
#include <span>

namespace platform {

namespace {

// The windows that are logged on, each with the object through which it did so.
struct Subscribers : std::map<const IPOutlookApp*, HWND> { };

// The messages are posted and not sent, so a slow window cannot hold up the caller, who still has
// the table locked.
void announce(CEOID oid, ChangeOrigin origin, UINT local_message, UINT remote_message)
{
    for (const auto& [application, window] : immortal<Subscribers>())
        PostMessage(window, origin == ChangeOrigin::Local ? local_message : remote_message, oid, 0);
}

// An object that starts with one reference and owns itself until the last one goes.
template<typename Object, typename Interface>
class Counted : public Interface {
public:
    // Each object answers to IUnknown and to one interface of its own. A refusal leaves null
    // behind, and success hands out a reference that the caller must release.
    HRESULT QueryInterface(REFIID interface_id, void** object) override
    {
        if (!object)
            return E_POINTER;
        *object = interface_id == IID_IUnknown || interface_id == Object::INTERFACE_ID ? this : nullptr;
        if (!*object)
            return E_NOINTERFACE;
        AddRef();
        return S_OK;
    }

    ULONG AddRef() override { return ++references; }

    ULONG Release() override
    {
        if (--references > 0)
            return references;
        // Deletes through the final class, since the destructor of Counted is neither public nor
        // virtual. Nothing may touch a member after this.
        const std::unique_ptr<Object> last(static_cast<Object*>(this));
        return 0;
    }

protected:
    ~Counted() = default;

private:
    ULONG references = 1;
};

class Item final : public Counted<Item, IItem> {
public:
    static constexpr IID INTERFACE_ID = IID_IUnknown;

    Item(CEOID oid, ContactTexts texts)
        : oid(oid)
        , texts(std::move(texts))
    {
    }

    // The answer is one block, the array of values first and the texts packed behind it, so the
    // caller frees everything at once. For two properties of which one holds "Ann", that is two
    // CEPROPVAL and four characters, the terminator among them.
    HRESULT GetProps(
        const CEPROPID* ids, ULONG flags, WORD count, CEPROPVAL** values, ULONG* size, HANDLE heap) override
    {
        if (!ids || !values || !size || flags != CEDB_ALLOWREALLOC)
            return E_INVALIDARG;
        const std::span wanted(ids, count);
        *size = block_size(wanted);
        *values = static_cast<CEPROPVAL*>(allocate_on_heap(heap, *size));
        if (!*values)
            return E_OUTOFMEMORY;
        auto* free_text = reinterpret_cast<WCHAR*>(*values + count);
        for (WORD i = 0; i < count; ++i)
            (*values)[i] = value_of(wanted[i], free_text);
        return S_OK;
    }

private:
    // Must count at least what value_of writes, or the copying would run past the block.
    ULONG block_size(std::span<const CEPROPID> ids) const
    {
        std::size_t size = ids.size() * sizeof(CEPROPVAL);
        for (const CEPROPID id : ids) {
            if (const auto text = texts.find(id); text != texts.end())
                size += (text->second.size() + 1) * sizeof(WCHAR);
        }
        return static_cast<ULONG>(size);
    }

    // A text is copied to `free_text`, which moves on past it.
    CEPROPVAL value_of(CEPROPID id, WCHAR*& free_text) const
    {
        CEPROPVAL value = { .propid = id };
        if (id == PIMPR_OID) {
            value.val.ulVal = oid;
        } else if (const auto text = texts.find(id); text != texts.end()) {
            value.val.lpwstr = free_text;
            free_text = std::copy_n(text->second.c_str(), text->second.size() + 1, free_text);
        } else {
            // An absent property is no error for the whole call: its entry stays in place, marked,
            // so that the answers keep the order of the questions.
            value.wFlags = CEDB_PROPNOTFOUND;
        }
        return value;
    }

    CEOID oid;
    ContactTexts texts;
};

class ContactsApplication final : public Counted<ContactsApplication, IPOutlookApp2> {
public:
    static constexpr IID INTERFACE_ID = IID_IPOutlookApp2;

    // An object that goes without logging off must leave the list too, or its window would go on
    // getting messages.
    ~ContactsApplication() { immortal<Subscribers>().erase(this); }

    HRESULT Logon(HWND window) override
    {
        if (!IsWindow(window))
            return E_INVALIDARG;
        // Logging on again replaces the window and does not add a second one.
        immortal<Subscribers>()[this] = window;
        return S_OK;
    }

    HRESULT Logoff() override { return immortal<Subscribers>().erase(this) ? S_OK : S_FALSE; }

    HRESULT GetItemFromOidEx(CEOID oid, DWORD, IItem** item) override
    {
        if (!item)
            return E_POINTER;
        auto texts = load_contact(oid);
        *item = texts ? std::make_unique<Item>(oid, std::move(*texts)).release() : nullptr;
        return *item ? S_OK : E_INVALIDARG;
    }
};

}

std::unique_ptr<IPOutlookApp, ComRelease> open_contacts()
{
    // Hands over the first reference, and ComRelease gives it back.
    return std::unique_ptr<IPOutlookApp, ComRelease>(std::make_unique<ContactsApplication>().release());
}

CEOID add_contact(const ContactTexts& texts, ChangeOrigin origin)
{
    // Covers taking the identifier and storing under it, so that two processes cannot be given the
    // same one.
    const ContactTableLock lock;
    const CEOID oid = take_contact_identifier();
    if (oid == 0 || !store_contact(oid, texts))
        return 0;
    announce(oid, origin, PIM_ITEM_CREATED_LOCAL, PIM_ITEM_CREATED_REMOTE);
    return oid;
}

bool change_contact(CEOID oid, const ContactTexts& texts, ChangeOrigin origin)
{
    const ContactTableLock lock;
    // Looks first, because storing would create the key of a contact that does not exist or has
    // been deleted.
    if (!load_contact(oid) || !store_contact(oid, texts))
        return false;
    announce(oid, origin, PIM_ITEM_CHANGED_LOCAL, PIM_ITEM_CHANGED_REMOTE);
    return true;
}

bool delete_contact(CEOID oid, ChangeOrigin origin)
{
    const ContactTableLock lock;
    // Erasing fails for a contact that is not there, so a second deletion announces nothing.
    if (!erase_contact(oid))
        return false;
    announce(oid, origin, PIM_ITEM_DELETED_LOCAL, PIM_ITEM_DELETED_REMOTE);
    return true;
}

}
