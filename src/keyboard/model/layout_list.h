// The enabled layouts in their order, as layouts/layouts.ini holds them: one "layout_<n>=<name>" a line.
// No name is empty or there twice.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tarvesk {

// Layout names are file names, so letter case does not tell them apart.
bool same_layout(std::u16string_view a, std::u16string_view b);

class LayoutList {
public:
    // Takes the entries in the order of their numbers, whatever gaps those have.
    static LayoutList read();

    // Replaces the file in one step, numbered from 0.
    void write() const;

    const std::vector<std::u16string>& names() const { return names_; }
    bool contains(std::u16string_view name) const;

    // Does nothing when the name is empty or in the list already.
    void append(std::u16string_view name);
    void remove(std::u16string_view name);

private:
    std::vector<std::u16string> names_;
};

}
