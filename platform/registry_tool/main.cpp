// The `registry` program: reads and changes the registry of the device in which it lies.
#include "platform/com.h"
#include "platform/modules.h"
#include "platform/registry.h"
#include "platform/utf8.h"

#include <charconv>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <memory>
#include <stdexcept>
#include <vector>

using platform::from_utf8;

namespace {

constexpr int EXIT_USAGE = 2;
constexpr std::string_view USAGE = R"(usage: registry get KEY NAME
       registry set KEY NAME NUMBER
       registry register LIBRARY
       registry unregister LIBRARY

KEY starts with its root, as in 'HKEY_CURRENT_USER\Software\Orlent'. LIBRARY is a path on the device.
)";

struct CloseKey {
    void operator()(HKEY key) const { RegCloseKey(key); }
};

struct Unload {
    void operator()(HINSTANCE library) const { FreeLibrary(library); }
};

using OpenKey = std::unique_ptr<RegistryKeyHandle, CloseKey>;

struct KeyPath {
    HKEY root;
    std::u16string sub_key;
};

KeyPath parse_key(const std::string& path)
{
    const std::pair<std::string_view, HKEY> roots[] = { { "HKEY_CLASSES_ROOT", HKEY_CLASSES_ROOT },
        { "HKEY_CURRENT_USER", HKEY_CURRENT_USER }, { "HKEY_LOCAL_MACHINE", HKEY_LOCAL_MACHINE },
        { "HKEY_USERS", HKEY_USERS } };
    for (const auto& [name, root] : roots) {
        if (path.substr(0, path.find('\\')) == name)
            return { root, from_utf8(path.substr(name.size())) };
    }
    throw std::runtime_error(path + " does not start with a root key");
}

DWORD parse_number(const std::string& text)
{
    DWORD number = 0;
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, number);
    if (result.ec != std::errc() || result.ptr != end)
        throw std::runtime_error(text + " is not a number from 0 to 4294967295");
    return number;
}

// A number in decimal, anything else as text.
std::string get_value(const KeyPath& path, const std::string& name)
{
    HKEY handle = nullptr;
    RegOpenKeyEx(path.root, path.sub_key.c_str(), 0, KEY_READ, &handle);
    const OpenKey key(handle);

    std::u16string data;
    DWORD type = 0;
    DWORD size = sizeof(DWORD);
    LONG result = ERROR_MORE_DATA;
    while (result == ERROR_MORE_DATA) {
        data.resize(size / sizeof(WCHAR) + 1);
        result = RegQueryValueEx(
            handle, from_utf8(name).c_str(), nullptr, &type, reinterpret_cast<BYTE*>(data.data()), &size);
    }
    if (result != ERROR_SUCCESS)
        throw std::runtime_error("there is no value '" + name + "' under that key");
    if (type != REG_DWORD)
        return platform::to_utf8(data.c_str());
    DWORD number = 0;
    std::memcpy(&number, data.data(), sizeof(number));
    return std::to_string(number);
}

void set_value(const KeyPath& path, const std::string& name, DWORD number)
{
    HKEY handle = nullptr;
    RegCreateKeyEx(path.root, path.sub_key.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &handle, nullptr);
    const OpenKey key(handle);
    const auto* bytes = reinterpret_cast<const BYTE*>(&number);
    if (RegSetValueEx(handle, from_utf8(name).c_str(), 0, REG_DWORD, bytes, sizeof(number)) != ERROR_SUCCESS)
        throw std::runtime_error("the registry cannot be written");
}

void call_library(const std::string& path, const std::string& entry_name)
{
    const std::unique_ptr<ModuleHandle, Unload> library(LoadLibrary(from_utf8(path).c_str()));
    if (!library)
        throw std::runtime_error("cannot load " + path);
    const auto entry =
        reinterpret_cast<HRESULT (*)()>(GetProcAddress(library.get(), from_utf8(entry_name).c_str()));
    if (!entry)
        throw std::runtime_error(path + " has no " + entry_name);
    if (FAILED(entry()))
        throw std::runtime_error(entry_name + " of " + path + " failed");
}

// False when the words are no command.
bool run(const std::vector<std::string>& words)
{
    if (words.size() == 3 && words[0] == "get")
        std::cout << get_value(parse_key(words[1]), words[2]) << '\n';
    else if (words.size() == 4 && words[0] == "set")
        set_value(parse_key(words[1]), words[2], parse_number(words[3]));
    else if (words.size() == 2 && words[0] == "register")
        call_library(words[1], "DllRegisterServer");
    else if (words.size() == 2 && words[0] == "unregister")
        call_library(words[1], "DllUnregisterServer");
    else
        return false;
    return true;
}

}

int main(int argc, char** argv)
{
    try {
        if (run({ argv + 1, argv + argc }))
            return EXIT_SUCCESS;
        std::cerr << USAGE;
        return EXIT_USAGE;
    } catch (const std::exception& error) {
        std::cerr << "registry: " << error.what() << '\n';
        return EXIT_FAILURE;
    }
}
