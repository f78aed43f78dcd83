/*
 * Gives a test a temporary folder that stands in for the device, and points the platform layer at
 * it until the object ends. The file functions take paths relative to that folder; the text ones
 * add or check a byte-order mark and leave the rest to the byte ones.
 */
#include "support/test_device.h"

#include "core/log.h"
#include "core/product.h"
#include "core/registry.h"
#include "core/text_file_stream.h"
#include "platform/device.h"
#include "platform/utf8.h"

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace fs = std::filesystem;

namespace tarvesk::test {

namespace {

fs::path make_temporary_folder()
{
    // A string, not a path, because mkdtemp writes the final name over the X's in place.
    std::string name = fs::temp_directory_path() / "tarvesk-device-XXXXXX";
    if (!mkdtemp(name.data()))
        throw std::runtime_error("cannot create " + name);
    return name;
}

}

TestDevice::TestDevice()
    : folder_(make_temporary_folder())
    , previous_folder(platform::device_folder())
{
    for (const fs::path& path : { fs::path("Windows"), fs::path("Temp"), PRODUCT / "layouts" })
        fs::create_directories(folder_ / path);
    platform::use_device_folder(folder_);
}

TestDevice::~TestDevice()
{
    // The platform layer goes back to the earlier folder before this one is deleted. The error
    // code keeps remove_all from throwing out of a destructor.
    platform::use_device_folder(previous_folder);
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
    for (const fs::path& folder : replaced_folders)
        fs::remove_all(folder, ignored);
}

void TestDevice::add_shipped_data() const
{
    for (const auto& entry : fs::directory_iterator(TARVESK_STAGE / PRODUCT)) {
        const fs::path extension = entry.path().extension();
        if (extension == ".dll" || extension == ".exe")
            continue;
        fs::copy(entry.path(), folder_ / PRODUCT / entry.path().filename(),
            fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    }
}

bool TestDevice::exists(const fs::path& path) const
{
    return fs::exists(folder_ / path);
}

void TestDevice::write_bytes(const fs::path& path, std::string_view bytes) const
{
    fs::create_directories((folder_ / path).parent_path());
    std::ofstream(folder_ / path, std::ios::binary) << bytes;
}

std::string TestDevice::read_bytes(const fs::path& path) const
{
    std::ostringstream bytes;
    // A missing file reads as empty, the same as one without content.
    bytes << std::ifstream(folder_ / path, std::ios::binary).rdbuf();
    return bytes.str();
}

void TestDevice::write_text(const fs::path& path, std::u16string_view text) const
{
    std::string bytes(BYTE_ORDER_MARK);
    bytes.append(reinterpret_cast<const char*>(text.data()), text.size() * sizeof(char16_t));
    write_bytes(path, bytes);
}

std::u16string TestDevice::read_text(const fs::path& path) const
{
    const std::string bytes = read_bytes(path);
    if (!bytes.starts_with(BYTE_ORDER_MARK) || bytes.size() % 2 != 0)
        throw std::runtime_error(path.string() + " is not a UTF-16LE text file");
    // The mark takes one unit of two bytes: a file of 6 bytes holds 6 / 2 - 1 = 2 characters, and
    // one with the mark alone gives an empty text.
    std::u16string text(bytes.size() / 2 - 1, u'\0');
    std::memcpy(text.data(), bytes.data() + BYTE_ORDER_MARK.size(), text.size() * sizeof(char16_t));
    return text;
}

void TestDevice::replace(const fs::path& folder)
{
    // Joining an empty path would leave a slash at the end, and the new name would then lie inside
    // the folder being renamed. The count makes each name differ: "-0" first, then "-1".
    const fs::path path = folder.empty() ? folder_ : folder_ / folder;
    replaced_folders.push_back(path.string() + "-" + std::to_string(replaced_folders.size()));
    fs::rename(path, replaced_folders.back());
    fs::copy(replaced_folders.back(), path, fs::copy_options::recursive);
}

void TestDevice::switch_log(bool on) const
{
    // Lets the log notice that it is on another device now, and close the previous one's file.
    get_log();
    write_registry_dword(VENDOR_KEY, u"Log", on);
}

std::string TestDevice::log() const
{
    // The division binds tighter than +=, so the ending is added to the whole path: a program
    // called tests has its log in Temp/tests.txt.
    const fs::path path = "Temp" / fs::read_symlink("/proc/self/exe").filename() += ".txt";
    return exists(path) ? platform::to_utf8(read_text(path)) : "";
}

}
