// The base of every element of a skinned screen, and itself the skin type "node", a plain container.
//
// A widget owns its children and is built from a skin node. Its position is in the coordinates of its
// root, not its parent's. Layout goes one axis at a time: set_x on the root, then set_y.
#pragma once

#include "core/non_copyable.h"
#include "graphics/render_surface.h"
#include "ui/anchor.h"
#include "ui/key_code.h"
#include "ui/pointer_event.h"
#include "ui/widget_listener.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace tarvesk {

class Properties;
class RootWidget;
class Transition;
struct SkinNode;

// Positions, sizes and measures are cut to this, far beyond any screen, so that no skin can make the sum
// of a few of them overflow.
constexpr int COORDINATE_LIMIT = 1 << 24;

constexpr int limit_coordinate(std::int64_t value)
{
    return static_cast<int>(std::clamp<std::int64_t>(value, -COORDINATE_LIMIT, COORDINATE_LIMIT));
}

// What a widget asks for on one axis.
struct Measure {
    int preferred = 0;
    int minimum = 0;

    void raise_to(int least_preferred, int least_minimum)
    {
        preferred = std::max(preferred, least_preferred);
        minimum = std::max(minimum, least_minimum);
    }

    bool operator==(const Measure&) const = default;
};

class Widget : NonCopyable {
public:
    using Children = std::vector<std::unique_ptr<Widget>>;

    // For make_child, which also hands the widget to its parent.
    explicit Widget(Widget& parent);
    virtual ~Widget();

    // The tree.

    template<typename Kind>
    Kind& make_child()
    {
        return static_cast<Kind&>(add_child(std::make_unique<Kind>(*this)));
    }

    virtual Widget& add_child(std::unique_ptr<Widget> child);

    // Destroys the child.
    virtual void remove_child(Widget& child);
    void delete_children();

    Widget* parent() const { return parent_; }
    RootWidget& root() const { return root_; }
    const Children& children() const { return children_; }
    const std::u16string& id() const { return id_; }

    // Searches the direct children first, then the subtree of each in turn.
    Widget* find(std::u16string_view id) const;

    // A widget of another kind counts as missing.
    template<typename Kind>
    Kind* find_as(std::u16string_view id) const
    {
        return dynamic_cast<Kind*>(find(id));
    }

    // Gives the text to every text widget of that id in the subtree.
    virtual void apply_text(std::u16string_view id, const std::u16string& text);

    virtual void dump(int indent) const;

    // Expires when the widget is destroyed. See WidgetRef.
    std::weak_ptr<const void> lifetime() const { return lifetime_; }

    // The skin.

    // Reads the node's values and creates its children. Throws the errors of skin_errors.h.
    virtual void load(const Properties& skin, const SkinNode* node);

    // Null for a null node. A child that fails to load is taken out again.
    Widget* create_child(const Properties& skin, const SkinNode* node);

    // Layout.

    IntPair position() const { return position_; }
    IntPair size() const { return size_; }
    IntPair design_size() const { return design_size_; }
    IntPair border_min() const { return border_min_; }
    IntPair border_max() const { return border_max_; }
    Anchor anchor(Axis axis) const;

    // The widget's share of the room that is left over in a table.
    int table_ratio() const { return table_ratio_; }

    // Kept until the layout is invalidated.
    Measure measured(Axis axis);
    Measure measured_x() { return measured(Axis::X); }
    Measure measured_y() { return measured(Axis::Y); }

    // Does nothing for a clean widget that is there already. Placing on x leaves the layout dirty, so
    // that the placing on y is not skipped; placing on y makes it clean.
    void place(Axis axis, int position, int size);
    void set_x(int position, int width) { place(Axis::X, position, width); }
    void set_y(int position, int height) { place(Axis::Y, position, height); }

    // A whole layout pass.
    void lay_out(IntPair position, IntPair size);

    void set_listener(WidgetListener* new_listener) { listener_ = new_listener; }
    WidgetListener* listener() const { return listener_; }

    // Both also mark every ancestor.
    void invalidate_layout();
    void mark_redraw();

    bool layout_dirty() const { return layout_dirty_; }
    bool needs_redraw() const { return needs_redraw_; }

    // State. `visible` and `enabled` are the widget's own; the effective ones include its ancestors'.

    bool visible() const { return visible_; }
    bool enabled() const { return enabled_; }
    bool effectively_visible() const { return visible_ && parent_visible; }
    bool effectively_enabled() const { return enabled_ && parent_enabled; }
    bool takes_input() const { return effectively_visible() && effectively_enabled(); }

    virtual void set_visible(bool visible);
    virtual void set_enabled(bool enabled);

    // As set_visible, but plays the visibility transition when there is one.
    void show(bool visible);

    const Transition* visibility_transition() const { return visibility_transition_.get(); }

    // Advances animations by `dt` seconds.
    virtual void tick(double dt);

    // Drawing. `origin` is where in the region the widget's top-left corner goes.

    // Takes care of visibility, cache and transition, and leaves the rest to `paint`.
    void draw(SurfaceRegion& region, IntPair origin);
    virtual void paint(SurfaceRegion& region, IntPair origin);

    // The widget's picture, with the colour key where it paints nothing.
    RenderSurface& render_cache();

    // Input. It reaches only the widgets that have registered with their root. True means consumed.

    virtual bool hit_test(IntPair point) const;
    virtual void on_pointer_move(const PointerEvent&) { }
    virtual bool on_pointer_button(const PointerEvent&) { return false; }
    virtual bool on_key(const KeyEvent&) { return false; }
    virtual bool on_text(std::u16string_view) { return false; }

protected:
    // For RootWidget. A root starts hidden.
    explicit Widget(RootWidget* self);

    // Each raises the measure to what the widget needs. The base asks for the design size and for what the
    // children need, hidden ones included.
    virtual void measure_x(Measure& measure) { measure_children(Axis::X, measure); }
    virtual void measure_y(Measure& measure) { measure_children(Axis::Y, measure); }

    // The base places every child by its anchor.
    virtual void arrange_x() { arrange_children(Axis::X); }
    virtual void arrange_y() { arrange_children(Axis::Y); }

    // Called with the new effective state.
    virtual void on_visible_changed(bool effective);
    virtual void on_enabled_changed(bool effective);

    // After a change of content: a widget that grows with it needs a new layout, any other only a redraw.
    void content_changed(bool grows);

private:
    // Visits the children that the widget has now, in order. A visit may destroy any widget: the walk ends
    // when this one goes, and passes over a child that has gone.
    template<typename Visit>
    void visit_children(Visit visit);

    void load_cache(const Properties& skin, const SkinNode* node);
    void load_transition(const Properties& skin, const SkinNode* node);
    void measure_children(Axis axis, Measure& measure);
    void arrange_children(Axis axis);
    void update_parent_visible();
    void update_parent_enabled();
    void play_transition(bool showing);
    bool in_transition() const;

    std::u16string id_;
    Widget* parent_ = nullptr;
    RootWidget& root_;
    Children children_;
    WidgetListener* listener_ = nullptr;
    std::shared_ptr<const void> lifetime_ = std::make_shared<bool>();

    AnchorMode anchor_x = AnchorMode::BOTH_SIDE;
    AnchorMode anchor_y = AnchorMode::BOTH_SIDE;
    IntPair border_min_;
    IntPair border_max_;
    IntPair design_size_;
    int table_ratio_ = 0;
    std::array<std::optional<Measure>, 2> measures;
    IntPair position_;
    IntPair size_;

    bool visible_ = true;
    bool parent_visible = true;
    bool enabled_ = true;
    bool parent_enabled = true;
    bool needs_redraw_ = true;
    bool layout_dirty_ = true;

    bool cache = false;
    RenderSurface cache_surface;
    std::unique_ptr<SpanOp> cache_op;
    std::unique_ptr<Transition> visibility_transition_;
};

template<typename Visit>
void Widget::visit_children(Visit visit)
{
    if (children_.empty())
        return;
    std::vector<std::pair<Widget*, std::weak_ptr<const void>>> turns;
    turns.reserve(children_.size());
    for (const auto& child : children_)
        turns.emplace_back(child.get(), child->lifetime_);

    const std::weak_ptr<const void> self = lifetime_;
    for (const auto& [child, alive] : turns) {
        if (self.expired())
            return;
        if (!alive.expired())
            visit(*child);
    }
}

// The operator for a skin's "alpha" or "cache_alpha": a plain copy when the node has no such value.
std::unique_ptr<SpanOp> load_alpha_op(const Properties& skin, const SkinNode* node, std::u16string_view key);

Widget& create_node_widget(Widget& parent);

}
