// Makes the entries of a VListWidget as they come into view, and is told when one is tapped.
#pragma once

#include <memory>

namespace tarvesk {

class VListItem;
class VListWidget;

class VListItemProvider {
public:
    virtual ~VListItemProvider() = default;

    // May change the list in any way, or destroy it.
    virtual void on_item_activated(VListWidget& list, int index) = 0;

    // A new entry, not yet loaded, or null to make the list one entry shorter. Must not change the list.
    virtual std::unique_ptr<VListItem> create_item(VListWidget& list, int index) = 0;
};

}
