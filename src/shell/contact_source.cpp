#include "shell/contact_source.h"

#include "shell/contact_record.h"

#include <span>

namespace tarvesk {

namespace {

// clang-format off
constexpr CEPROPID PROPERTIES[] = {
    PIMPR_OID,
    // The three texts.
    0x0082001F, 0x0084001F, 0x008A001F,
    // The fields, a row for each kind.
    0x0096001F, 0x0097001F, 0x0098001F, 0x0099001F, 0x009A001F, 0x009E001F, 0x009F001F, 0x00A0001F, 0x00A1001F,
    0x0090001F, 0x0091001F, 0x0092001F,
    0x00A7001F,
    0x0083001F, 0x0085001F, 0x0086001F, 0x008B001F, 0x008C001F, 0x008E001F,
    // A record has no place for these.
    0x008F001F, 0x009B001F, 0x009C001F, 0x009D001F,
};
// clang-format on

enum Position { OID, FIRST_TEXT, SECOND_TEXT, THIRD_TEXT, FIRST_FIELD };
constexpr int FIELD_COUNT = 19;

template<typename Interface>
using ComPointer = std::unique_ptr<Interface, platform::ComRelease>;

struct FreeToHeap {
    HANDLE heap;

    void operator()(void* block) const { HeapFree(heap, 0, block); }
};

bool is_present(const CEPROPVAL& value)
{
    return !(value.wFlags & CEDB_PROPNOTFOUND);
}

std::u16string text_of(const CEPROPVAL& value)
{
    return is_present(value) && value.val.lpwstr ? value.val.lpwstr : u"";
}

void fill_contact_record(ContactRecord& record, std::span<const CEPROPVAL> values)
{
    if (is_present(values[OID]))
        record.oid = static_cast<int>(values[OID].val.ulVal);
    record.first_text = text_of(values[FIRST_TEXT]);
    record.second_text = text_of(values[SECOND_TEXT]);
    record.third_text = text_of(values[THIRD_TEXT]);

    record.fields.clear();
    for (int index = 0; index < FIELD_COUNT; ++index) {
        if (const CEPROPVAL& value = values[FIRST_FIELD + index]; is_present(value))
            record.fields.emplace_back(index).text = text_of(value);
    }
}

}

bool read_contact(const ContactSource& source, ContactRecord& record)
{
    void* extended = nullptr;
    if (!source.store.application
        || FAILED(source.store.application->QueryInterface(IID_IPOutlookApp2, &extended)))
        return false;
    const ComPointer<IPOutlookApp2> application(static_cast<IPOutlookApp2*>(extended));

    IItem* found = nullptr;
    const HRESULT result = application->GetItemFromOidEx(record.oid, 0, &found);
    const ComPointer<IItem> item(found);
    return SUCCEEDED(result) && read_contact_props(*item, source.store.heap, record);
}

bool read_contact_props(IItem& item, HANDLE heap, ContactRecord& record)
{
    CEPROPVAL* values = nullptr;
    ULONG size = 0;
    if (FAILED(item.GetProps(PROPERTIES, CEDB_ALLOWREALLOC, std::size(PROPERTIES), &values, &size, heap)))
        return false;
    const std::unique_ptr<void, FreeToHeap> block(values, { heap });
    fill_contact_record(record, { values, std::size(PROPERTIES) });
    return true;
}

}
