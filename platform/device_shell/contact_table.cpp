/*
 * Stores contacts in the registry as lines of text and reads them back. Reading and writing go
 * through one pair of helpers for a key's unnamed value, and both the identifier counter and the
 * contacts use them. The functions take no lock themselves: a caller that reads and then writes
 * holds a ContactTableLock around both.
 */
#include "device_shell/contact_table.h"

#include "platform/registry.h"
#include "platform/synchronization.h"
#include "platform/utf8.h"
#include "system/names.h"

#include <sstream>

namespace platform {

namespace {

// This key's own value is the last identifier given out. A contact's value has a line for each text, which
// starts with the property; being one value, it changes in one step.
constexpr LPCWSTR TABLE_KEY = u"Contacts";
// Each property is written with this fixed width, so a line needs no separator: the first eight
// characters are the property and the rest is the text.
constexpr int ID_DIGITS = 8;

std::u16string key_of(CEOID oid)
{
    return TABLE_KEY + from_utf8('\\' + to_hex(oid, ID_DIGITS));
}

std::optional<std::string> read_value(const std::u16string& path)
{
    HKEY key = nullptr;
    RegOpenKeyEx(HKEY_LOCAL_MACHINE, path.c_str(), 0, KEY_READ, &key);
    std::u16string text;
    DWORD size = 0;
    LONG result = ERROR_MORE_DATA;
    // The first query has no room and learns the size; the next one has it. If another process
    // stores a longer value in between, the loop goes round again. The extra character keeps the
    // text terminated.
    while (result == ERROR_MORE_DATA) {
        text.resize(size / sizeof(WCHAR) + 1);
        result = RegQueryValueEx(key, u"", nullptr, nullptr, reinterpret_cast<BYTE*>(text.data()), &size);
    }
    RegCloseKey(key);
    // A key that could not be opened ends here too, as the query on it fails.
    return result == ERROR_SUCCESS ? std::optional(to_utf8(text.c_str())) : std::nullopt;
}

bool write_value(const std::u16string& path, std::string_view value)
{
    const std::u16string text = from_utf8(value);
    // The size of a REG_SZ counts the terminator.
    const auto size = static_cast<DWORD>((text.size() + 1) * sizeof(WCHAR));
    HKEY key = nullptr;
    RegCreateKeyEx(HKEY_LOCAL_MACHINE, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr);
    const LONG result = RegSetValueEx(key, u"", 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()), size);
    RegCloseKey(key);
    return result == ERROR_SUCCESS;
}

}

// The mutex has a name, so the lock holds across processes and not just threads.
ContactTableLock::ContactTableLock()
    : mutex(CreateMutex(nullptr, FALSE, TABLE_KEY))
{
    WaitForSingleObject(mutex, INFINITE);
}

ContactTableLock::~ContactTableLock()
{
    ReleaseMutex(mutex);
    CloseHandle(mutex);
}

CEOID take_contact_identifier()
{
    // A missing counter reads as 0, so the first contact gets 1, and 0 stays free to mean failure.
    const CEOID oid = from_hex(read_value(TABLE_KEY).value_or("")).value_or(0) + 1;
    return write_value(TABLE_KEY, to_hex(oid, ID_DIGITS)) ? oid : 0;
}

std::optional<ContactTexts> load_contact(CEOID oid)
{
    const auto value = read_value(key_of(oid));
    if (!value)
        return std::nullopt;
    ContactTexts texts;
    std::istringstream lines(*value);
    // A contact without texts gives an empty map, which is not the same as std::nullopt for no
    // contact at all.
    for (std::string line; std::getline(lines, line) && line.size() >= ID_DIGITS;) {
        const auto property = from_hex(line.substr(0, ID_DIGITS));
        const auto text = unescape(line.substr(ID_DIGITS));
        if (property && text)
            texts[*property] = *text;
    }
    return texts;
}

bool store_contact(CEOID oid, const ContactTexts& texts)
{
    std::string value;
    // The line break ends an entry, so `escape` has to keep breaks within a text from appearing as
    // such.
    for (const auto& [property, text] : texts)
        value += to_hex(property, ID_DIGITS) + escape(text) + '\n';
    return write_value(key_of(oid), value);
}

bool erase_contact(CEOID oid)
{
    return RegDeleteKey(HKEY_LOCAL_MACHINE, key_of(oid).c_str()) == ERROR_SUCCESS;
}

}
