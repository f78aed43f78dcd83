// How a VListWidget builds the entries that come into view and drops those that leave it.

#include "ui/vlist_widget.h"

namespace tarvesk {

void VListWidget::set_provider(VListItemProvider* new_provider)
{
    provider = new_provider;
    selected_index = NO_SELECTION;
    set_item_count(item_count_);
}

void VListWidget::set_item_count(int count)
{
    // The old entries stay alive until the pressed one has been told of its release.
    const Items old_items = std::exchange(items_, {});
    item_count_ = std::max(count, 0);
    top_index = -1;
    bottom_index = 0;
    content_height = 0.0;
    rebuild_pending = true;
    offset_ = scroll_border_min;
    velocity_ = 0.0;
    content_changed(grow);
    release_pressed();
}

void VListWidget::refresh_item(int index)
{
    for (const auto& item : items_) {
        if (item->index() == index && !item->is_removed())
            setup_item(*item, false);
    }
}

void VListWidget::remove_item(int index)
{
    if (index < 0 || index >= item_count_)
        return;
    --item_count_;
    if (index >= bottom_index)
        return;

    if (index <= top_index)
        --top_index;
    --bottom_index;
    for (const auto& item : items_) {
        if (item->index_ == index)
            item->index_ = VListItem::REMOVED;
        else if (item->index_ > index)
            --item->index_;
    }
    if (pressed_item && pressed_item->is_removed())
        release_pressed();
}

void VListWidget::set_selected_index(int index)
{
    selected_index = index;
    for (const auto& item : items_)
        update_item_state(*item);
}

void VListWidget::rebuild()
{
    const int extent = extent_to_fill();
    fill_above();
    drop_above();
    fill_below(extent);
    drop_below(extent);
    if (std::exchange(rebuild_pending, false))
        pull_down_to(extent - scroll_border_max);
}

void VListWidget::fill_above()
{
    while (!starts_with_first() && offset_ > 0 && may_build()) {
        if (const VListItem* item = build_above())
            offset_ -= item->shown_height();
    }
}

// An entry without height stays while it lies exactly on the top edge, or the list could never rest there.
void VListWidget::drop_above()
{
    while (!items_.empty() && !is_held(*items_.front()) && offset_ < 0
        && offset_ + items_.front()->shown_height() <= 0) {
        std::unique_ptr<VListItem> item = std::move(items_.front());
        items_.pop_front();
        offset_ += item->shown_height();
        if (!item->is_removed())
            top_index = item->index();
        discard_item(std::move(item));
    }
}

void VListWidget::fill_below(int extent)
{
    while (!ends_with_last() && offset_ + content_height < extent && may_build()) {
        std::unique_ptr<VListItem> item = build_item(bottom_index);
        if (!item) {
            remove_item(bottom_index);
            continue;
        }
        content_height += item->shown_pixels();
        items_.push_back(std::move(item));
        ++bottom_index;
    }
}

void VListWidget::drop_below(int extent)
{
    while (!items_.empty() && !is_held(*items_.back())
        && offset_ + content_height - items_.back()->shown_height() >= extent) {
        std::unique_ptr<VListItem> item = std::move(items_.back());
        items_.pop_back();
        if (!item->is_removed())
            bottom_index = item->index();
        discard_item(std::move(item));
    }
}

// Moves the content down until it ends at `bottom` or the very first entry is at the list's top.
void VListWidget::pull_down_to(int bottom)
{
    const auto gap = [&] { return bottom - (offset_ + content_height); };
    if (gap() > 0)
        offset_ = std::min(offset_ + gap(), 0.0);
    while (!starts_with_first() && gap() > 0 && may_build()) {
        if (build_above())
            offset_ += std::min(gap(), 0.0);
    }
    clamp_offset();
}

bool VListWidget::may_build() const
{
    return provider && items_.size() < MOST_BUILT_ITEMS;
}

// Puts the entry above the built ones in front of them, without adjusting the offset. Null when the provider
// no longer has it.
VListItem* VListWidget::build_above()
{
    std::unique_ptr<VListItem> item = build_item(top_index);
    if (!item) {
        remove_item(top_index);
        return nullptr;
    }
    content_height += item->shown_pixels();
    --top_index;
    return items_.emplace_front(std::move(item)).get();
}

// An entry that comes into view has its full height at once.
std::unique_ptr<VListItem> VListWidget::build_item(int index)
{
    std::unique_ptr<VListItem> item = provider->create_item(*this, index);
    if (item) {
        item->index_ = index;
        setup_item(*item, true);
        item->shown_height_ = item->size().y;
    }
    return item;
}

void VListWidget::discard_item(std::unique_ptr<VListItem> item)
{
    content_height -= item->shown_pixels();
}

void VListWidget::setup_item(VListItem& item, bool is_new)
{
    item.load_item(*this, is_new);
    item.set_visible(true);
    item.place_item(size().x);
    update_item_state(item);
}

// An entry does not look pressed while a widget inside it has taken the press.
void VListWidget::update_item_state(VListItem& item) const
{
    item.show_state(
        &item == pressed_item && !item.has_capture(), item.index() == selected_index && !item.is_removed());
}

}
