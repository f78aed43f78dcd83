// The tree, loading and state of a Widget. Its layout and its drawing have files of their own.

#include "ui/widget.h"

#include "core/log.h"
#include "graphics/span_ops.h"
#include "graphics/transition.h"
#include "skin/properties.h"
#include "ui/widget_factory.h"
#include "ui/widget_ref.h"

namespace tarvesk {

Widget::Widget(Widget& parent)
    : parent_(&parent)
    , root_(parent.root_)
    , parent_visible(parent.effectively_visible())
{
}

Widget::Widget(RootWidget* self)
    : root_(*self)
    , visible_(false)
{
}

Widget::~Widget()
{
    delete_children();
}

Widget& Widget::add_child(std::unique_ptr<Widget> child)
{
    invalidate_layout();
    return *children_.emplace_back(std::move(child));
}

void Widget::remove_child(Widget& child)
{
    const auto entry = std::ranges::find(children_, &child, &std::unique_ptr<Widget>::get);
    if (entry == children_.end())
        return;
    // Out of the list first, so that the tree is sound while the child's destructor runs.
    const std::unique_ptr<Widget> removed = std::move(*entry);
    children_.erase(entry);
    invalidate_layout();
}

void Widget::delete_children()
{
    for (std::unique_ptr<Widget>& child : std::exchange(children_, {})) {
        child->parent_ = nullptr;
        child.reset();
    }
}

Widget* Widget::find(std::u16string_view id) const
{
    for (const auto& child : children_) {
        if (child->id_ == id)
            return child.get();
    }
    for (const auto& child : children_) {
        if (Widget* found = child->find(id))
            return found;
    }
    return nullptr;
}

void Widget::apply_text(std::u16string_view id, const std::u16string& text)
{
    // An edit tells its listener of the new text, and the listener may destroy anything.
    visit_children([&](Widget& child) { child.apply_text(id, text); });
}

void Widget::dump(int indent) const
{
    get_log() << std::u16string(indent, u'\t') << "{" << id_ << "} position=" << position_
              << " size=" << size_ << " design_size=" << design_size_ << " rs.size=" << cache_surface.size()
              << "\n";
    for (const auto& child : children_)
        child->dump(indent + 1);
}

void Widget::load(const Properties& skin, const SkinNode* node)
{
    id_ = skin.get_string(node, u"id");
    anchor_x = parse_anchor_mode(skin.get_string(node, u"anchor_x"));
    anchor_y = parse_anchor_mode(skin.get_string(node, u"anchor_y"));
    if (!node)
        return;

    if (node->has_points()) {
        border_min_ = skin.get_point(node, u"border_min", {});
        design_size_ = skin.get_point(node, u"design_size", {});
        border_max_ = skin.get_point(node, u"border_max", {});
    }
    if (node->has_integers_or_fonts()) {
        table_ratio_ = skin.get_int(node, u"table_ratio", 0);
        load_cache(skin, node);
    }

    children_.reserve(node->child_count);
    for (const int offset : node->children())
        create_child(skin, skin.node_at(offset));
    load_transition(skin, node);
}

void Widget::load_cache(const Properties& skin, const SkinNode* node)
{
    cache = skin.get_int(node, u"cache", 0) != 0;
    if (cache)
        cache_op = load_alpha_op(skin, node, u"cache_alpha");
}

void Widget::load_transition(const Properties& skin, const SkinNode* node)
{
    const std::u16string& name = skin.get_string(node, u"visibility_animation");
    if (name.empty())
        return;
    visibility_transition_ = create_transition(name);
    if (visibility_transition_ && cache_op)
        visibility_transition_->set_op(cache_op->clone());
}

Widget* Widget::create_child(const Properties& skin, const SkinNode* node)
{
    if (!node)
        return nullptr;
    Widget& child = create_node(skin.get_string(node, u"type"), *this);
    try {
        child.load(skin, node);
    } catch (...) {
        remove_child(child);
        throw;
    }
    return &child;
}

void Widget::set_visible(bool visible)
{
    if (visible == visible_)
        return;
    visible_ = visible;
    // What the change sets off may destroy this widget, or any other.
    const WidgetRef<> self(*this);
    if (parent_visible)
        on_visible_changed(visible);
    if (self)
        invalidate_layout();
}

void Widget::update_parent_visible()
{
    const bool before = effectively_visible();
    parent_visible = !parent_ || parent_->effectively_visible();
    if (effectively_visible() != before)
        on_visible_changed(!before);
}

void Widget::on_visible_changed(bool effective)
{
    const WidgetRef<> self(*this);
    visit_children([](Widget& child) { child.update_parent_visible(); });
    if (!self)
        return;
    invalidate_layout();
    if (!effective)
        cache_surface.recreate({});
}

void Widget::set_enabled(bool enabled)
{
    if (enabled == enabled_)
        return;
    enabled_ = enabled;
    const WidgetRef<> self(*this);
    if (parent_enabled)
        on_enabled_changed(enabled);
    if (self)
        mark_redraw();
}

void Widget::update_parent_enabled()
{
    const bool before = effectively_enabled();
    parent_enabled = !parent_ || parent_->effectively_enabled();
    if (effectively_enabled() != before)
        on_enabled_changed(!before);
}

void Widget::on_enabled_changed(bool)
{
    const WidgetRef<> self(*this);
    visit_children([](Widget& child) { child.update_parent_enabled(); });
    if (self)
        mark_redraw();
}

void Widget::content_changed(bool grows)
{
    if (grows)
        invalidate_layout();
    else
        mark_redraw();
}

std::unique_ptr<SpanOp> load_alpha_op(const Properties& skin, const SkinNode* node, std::u16string_view key)
{
    constexpr int NO_ALPHA = -1;
    const int alpha = skin.get_int(node, key, NO_ALPHA);
    if (alpha == NO_ALPHA)
        return std::make_unique<CopyOp>();
    return std::make_unique<TranslucentOp>(alpha);
}

Widget& create_node_widget(Widget& parent)
{
    return parent.make_child<Widget>();
}

}
