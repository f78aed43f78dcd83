// Several files in one input of a fuzzer: each begins with "\n==<name>==" and runs up to the next. A marker
// survives most mutations, which a length would not. scripts/fuzz writes the first inputs.
#pragma once

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tarvesk::test {

struct BundledFile {
    std::string name;
    std::string_view bytes;
};

// Only a name that stays inside its folder is taken.
inline bool is_plain_file_name(std::string_view name)
{
    constexpr size_t LONGEST_NAME = 40;
    const auto is_plain = [](unsigned char c) { return std::isalnum(c) || c == '.' || c == '-' || c == '_'; };
    return !name.empty() && name.size() <= LONGEST_NAME && name.front() != '.'
        && std::ranges::all_of(name, is_plain);
}

inline std::vector<BundledFile> unpack_bundle(const std::uint8_t* data, size_t size)
{
    constexpr std::string_view OPENING = "\n==";
    constexpr std::string_view CLOSING = "==";
    const std::string_view input(reinterpret_cast<const char*>(data), size);

    std::vector<BundledFile> files;
    for (size_t start = input.find(OPENING); start != input.npos;) {
        start += OPENING.size();
        const size_t next = input.find(OPENING, start);
        const std::string_view part = input.substr(start, next - start);
        const size_t name_end = part.find(CLOSING);
        if (name_end != part.npos && is_plain_file_name(part.substr(0, name_end)))
            files.push_back(
                { std::string(part.substr(0, name_end)), part.substr(name_end + CLOSING.size()) });
        start = next;
    }
    return files;
}

}
