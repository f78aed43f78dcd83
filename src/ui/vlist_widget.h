// The skin type "vlist": a vertical list of any length, of which only the entries in view exist as widgets.
//
// It follows the stylus, glides on after a fling, resists being pulled past its ends and springs back from
// there. Its own children show wherever no entry covers it. With "grow" it asks for the height of its
// entries, up to that of the screen, and cannot be pulled past its ends.
//
// The provider's on_item_activated, and the listeners of the widgets inside an entry, may replace the
// entries or destroy the list. So the list brings its own state up to date before it calls them.
#pragma once

#include "ui/velocity_tracker.h"
#include "ui/vlist_item.h"
#include "ui/vlist_item_provider.h"

#include <deque>

namespace tarvesk {

class VListWidget : public Widget {
public:
    using Items = std::deque<std::unique_ptr<VListItem>>;

    static constexpr int NO_SELECTION = -1;

    // Entries without height never fill the view, so there is a limit to how many exist at once.
    static constexpr size_t MOST_BUILT_ITEMS = 2048;

    explicit VListWidget(Widget& parent);
    ~VListWidget() override;

    void load(const Properties& skin, const SkinNode* node) override;

    // Both discard the entries and go back to the top. Without a provider the list builds no entries.
    void set_provider(VListItemProvider* new_provider);
    void set_item_count(int count);
    int item_count() const { return item_count_; }

    // Loads the entry again, if it is built.
    void refresh_item(int index);

    // The entries below move up by one index, and the entry shrinks away if it is built.
    void remove_item(int index);

    void set_selected_index(int index);

    // The built entries from top to bottom, with those that are shrinking away.
    const Items& items() const { return items_; }

    // From the list's top to that of the first built entry; positive when the entry lies lower.
    double offset() const { return offset_; }

    // In pixels per second; positive when the content moves down.
    double velocity() const { return velocity_; }

    void tick(double dt) override;
    void paint(SurfaceRegion& region, IntPair origin) override;
    bool on_pointer_button(const PointerEvent& event) override;
    void on_pointer_move(const PointerEvent& event) override;

protected:
    void measure_y(Measure& measure) override;
    void arrange_x() override;
    void arrange_y() override;
    void on_visible_changed(bool effective) override;
    void on_enabled_changed(bool effective) override;

private:
    struct Hit {
        VListItem* item = nullptr;
        IntPair local; // In the entry's coordinates.
    };

    // Geometry and drawing: vlist_widget.cpp.
    bool starts_with_first() const { return top_index < 0; }
    bool ends_with_last() const { return bottom_index >= item_count_; }
    double past_top() const { return offset_ - scroll_border_min; }
    double offset_at_end(double height) const { return size().y - scroll_border_max - height; }
    double past_bottom(double height) const { return offset_at_end(height) - offset_; }
    int extent_to_fill() const;
    Hit item_at(IntPair point) const;
    void paint_background(SurfaceRegion& region, IntPair origin, int top, int bottom);

    // Which entries exist: vlist_widget_entries.cpp.
    void rebuild();
    void fill_above();
    void drop_above();
    void fill_below(int extent);
    void drop_below(int extent);
    void pull_down_to(int bottom);
    bool may_build() const;

    // The held entry stays built until the stylus lets go of it: telling it that the press has ended would
    // call a handler in the middle of painting or laying out.
    bool is_held(const VListItem& item) const { return &item == pressed_item; }

    VListItem* build_above();
    std::unique_ptr<VListItem> build_item(int index);
    void discard_item(std::unique_ptr<VListItem> item);
    void setup_item(VListItem& item, bool is_new);
    void update_item_state(VListItem& item) const;

    // The stylus: vlist_widget_input.cpp.
    void press_item(const PointerEvent& event);
    void lift_from_item(const PointerEvent& event);
    void fling();
    void drag_by(int distance);
    void release_pressed();
    void abandon_gesture();

    // From frame to frame: vlist_widget_motion.cpp.
    int anchor_index() const;
    bool animate_items(double dt);
    void resize_item(VListItem& item, double step, int anchor);
    bool collapse_item(VListItem& item, double step, bool above_anchor);
    double full_height() const;
    void glide(double dt);
    void brake(double dt);
    void spring_back(double dt);
    void clamp_offset();
    double overscroll_towards(double direction, double height) const;
    bool any_item_dirty() const;

    // How far inside the list's edges the content comes to rest.
    int scroll_border_min = 0;
    int scroll_border_max = 0;
    bool grow = false;

    VListItemProvider* provider = nullptr;
    int item_count_ = 0;
    int selected_index = NO_SELECTION;

    // The built entries are those between the two indices.
    Items items_;
    int top_index = -1;
    int bottom_index = 0;
    double content_height = 0.0; // The sum of their shown heights, each in whole pixels.

    // The next rebuild pulls content that ends too high down to the bottom border.
    bool rebuild_pending = true;
    int previous_height = 0;
    int previous_extent = 0;

    double offset_ = 0.0;
    double velocity_ = 0.0;
    VelocityTracker tracker;
    VListItem* pressed_item = nullptr; // One of items_.
    PointerEvent last_event; // As pressed_item was given it.
};

Widget& create_vlist_widget(Widget& parent);

}
