// A device folder of a test's own.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace tarvesk::test {

// The product's folder, relative to a device folder.
inline const std::filesystem::path PRODUCT = "Program Files/Orlent/Tarvesk";

// While one of these lives, the platform layer's files and registry are those of a new, empty device.
// Paths given here are host paths relative to the device folder.
class TestDevice {
public:
    TestDevice();
    ~TestDevice();
    TestDevice(const TestDevice&) = delete;
    TestDevice& operator=(const TestDevice&) = delete;

    const std::filesystem::path& folder() const { return folder_; }

    // Copies in the skin, layouts, key maps and languages as the build made them.
    void add_shipped_data() const;

    bool exists(const std::filesystem::path& path) const;
    void write_bytes(const std::filesystem::path& path, std::string_view bytes) const;
    std::string read_bytes(const std::filesystem::path& path) const;

    // UTF-16LE after a byte-order mark, as the product writes its text files.
    void write_text(const std::filesystem::path& path, std::u16string_view text) const;
    std::u16string read_text(const std::filesystem::path& path) const;

    // Renames a folder of the device, or by default the device folder itself, away and puts a copy in its
    // place, as a user might. The old folder stays until this object ends, so that its going is no news to a
    // watch on a folder inside it.
    void replace(const std::filesystem::path& folder = {});

    // Sets the registry's log switch, and reads what this process has logged, as UTF-8.
    void switch_log(bool on) const;
    std::string log() const;

private:
    std::filesystem::path folder_;
    std::filesystem::path previous_folder;
    std::vector<std::filesystem::path> replaced_folders;
};

}
