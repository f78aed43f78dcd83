// Keeps the toolkit's widget kinds registered with the factory for as long as it lives.
#pragma once

#include "core/non_copyable.h"

#include <string_view>
#include <vector>

namespace tarvesk {

class WidgetTypes : NonCopyable {
public:
    // Registers every kind but the one named. When a name is taken, it throws NodeAlreadyRegistered and
    // leaves none of its own behind.
    explicit WidgetTypes(std::u16string_view left_out = {});
    ~WidgetTypes();

private:
    void unregister_all();

    std::vector<std::u16string_view> registered;
};

}
