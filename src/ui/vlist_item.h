// The base of the entries of a VListWidget. Each is the root of a tree of its own, laid out at (0, 0) with
// the list's width and its own preferred height.
#pragma once

#include "ui/root_widget.h"

namespace tarvesk {

class VListWidget;

class VListItem : public RootWidget {
public:
    // The index of an entry that has left the list and is shrinking away.
    static constexpr int REMOVED = -1;

    int index() const { return index_; }

    // The height that the list gives the entry now. It follows the entry's own height gradually.
    double shown_height() const { return shown_height_; }

    // Builds the content for the entry's index, when it is new and each time it is refreshed. Must not
    // change the list.
    virtual void load_item(VListWidget& list, bool is_new) = 0;

private:
    friend class VListWidget;

    bool is_removed() const { return index_ == REMOVED; }
    int shown_pixels() const { return truncate_to_int(shown_height_); }

    // Lays the entry out if it needs it.
    void place_item(int width);

    // Shows one of the descendants "#vlist_normal", "#vlist_pressed" and "#vlist_selected".
    void show_state(bool pressed, bool selected);

    int index_ = REMOVED;
    double shown_height_ = 0.0;
};

}
