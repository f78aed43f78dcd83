#include "windows/window.h"

namespace platform {

namespace {

void cut_out(std::vector<RECT>& parts, const Window& window)
{
    if (!(window.style & WS_VISIBLE))
        return;
    const RECT covered = screen_rect_of(window);
    std::vector<RECT> rest;
    for (const RECT& part : parts) {
        const RECT hole = intersection(part, covered);
        if (is_empty(hole)) {
            rest.push_back(part);
            continue;
        }
        rest.push_back({ part.left, part.top, part.right, hole.top });
        rest.push_back({ part.left, hole.top, hole.left, hole.bottom });
        rest.push_back({ hole.right, hole.top, part.right, hole.bottom });
        rest.push_back({ part.left, hole.bottom, part.right, part.bottom });
    }
    std::erase_if(rest, is_empty);
    parts = std::move(rest);
}

}

Window& top_level_of(Window& window)
{
    return window.parent ? top_level_of(*window.parent) : window;
}

bool is_within(const Window* window, const Window& ancestor)
{
    return window && (window == &ancestor || is_within(window->parent, ancestor));
}

bool is_visible(const Window& window)
{
    return (window.style & WS_VISIBLE) && (!window.parent || is_visible(*window.parent));
}

bool can_take_focus(const Window& window)
{
    if (window.extended_style & (WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE))
        return false;
    return !window.parent || can_take_focus(*window.parent);
}

RECT client_rect_of(const Window& window)
{
    return { 0, 0, width_of(window.rect), height_of(window.rect) };
}

RECT screen_rect_of(const Window& window)
{
    if (!window.parent)
        return window.rect;
    const RECT parent = screen_rect_of(*window.parent);
    return moved_by(window.rect, parent.left, parent.top);
}

Window& descendant_at(Window& window, POINT point)
{
    const auto child =
        std::find_if(window.children.rbegin(), window.children.rend(), [&](const Window* each) {
            return (each->style & WS_VISIBLE) && contains(screen_rect_of(*each), point);
        });
    return child == window.children.rend() ? window : descendant_at(**child, point);
}

std::vector<RECT> own_parts_of(Window& window, const RECT& area)
{
    RECT inside = intersection(area, top_level_of(window).picture.area());
    for (const Window* each = &window; each; each = each->parent)
        inside = intersection(inside, screen_rect_of(*each));
    if (is_empty(inside) || !is_visible(window))
        return {};

    std::vector<RECT> parts = { inside };
    for (const Window* child : window.children)
        cut_out(parts, *child);
    for (const Window* each = &window; each->parent; each = each->parent) {
        for (auto sibling = each->parent->children.rbegin(); *sibling != each; ++sibling)
            cut_out(parts, **sibling);
    }
    return parts;
}

}
