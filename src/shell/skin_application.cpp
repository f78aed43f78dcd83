// The stack of containers, and the input for its top.

#include "shell/skin_application.h"

#include "graphics/span_ops.h"
#include "ui/root_widget.h"

namespace tarvesk {

namespace {

std::unique_ptr<Transition> transition_of(const RootWidget& root)
{
    const Transition* own = root.visibility_transition();
    return own ? own->clone() : nullptr;
}

}

SkinApplication::SkinApplication(std::u16string_view name)
    : game_(std::make_unique<GameBase>(*this, name))
{
    get_log() << "Application::Application() this=" << reinterpret_cast<long>(this) << "\n";
}

SkinApplication::~SkinApplication()
{
    get_log() << "Application::~Application()\n";
}

IntPair SkinApplication::work_size() const
{
    const ScreenInfo area = work_area();
    return { area.work_width, area.work_height };
}

void SkinApplication::fit_container(RootWidget& root)
{
    root.lay_out({}, work_size());
}

void SkinApplication::set_snapshot(const HalSurface& picture)
{
    snapshot.recreate(size_of(&picture));
    blit_with_op(snapshot.surface(), {}, snapshot.size(), &picture, {}, snapshot.clip(), CopyOp());
}

void SkinApplication::snapshot_container(RootWidget& root)
{
    snapshot.recreate(work_size());
    // A covered container is hidden, and would draw nothing.
    const bool was_visible = root.visible();
    root.set_visible(true);
    fit_container(root);
    root.draw(snapshot, {});
    root.set_visible(was_visible);
}

RootWidget* SkinApplication::find_top_non_popup() const
{
    const auto entry = std::find_if(
        containers.rbegin(), containers.rend(), [](const ContainerEntry& shown) { return !shown.popup; });
    return entry == containers.rend() ? nullptr : entry->root;
}

void SkinApplication::show_container(RootWidget& root, bool popup)
{
    redraw = true;
    fit_container(root);
    if (containers.empty())
        root.set_visible(true);
    else if (popup)
        cover_with_popup(root);
    else
        cover_with_screen(root);

    containers.push_back({ &root, popup });
    listener().on_container_shown(root);
}

void SkinApplication::cover_with_popup(RootWidget& popup)
{
    const ContainerEntry covered = containers.back();
    transition.reset();
    if (!covered.popup)
        snapshot_container(*covered.root);
    covered.root->set_visible(false);
    popup.show(true);
}

void SkinApplication::cover_with_screen(RootWidget& screen)
{
    const ContainerEntry covered = containers.back();
    transition = transition_of(screen);
    if (covered.popup && transition) {
        snapshot.fill({}, snapshot.size(), FadeOp(fade_alpha));
        covered.root->draw(snapshot, {});
    } else if (covered.popup) {
        snapshot.recreate({});
    } else if (transition) {
        snapshot_container(*covered.root);
    }
    if (covered.popup)
        fade_alpha = FULL_BRIGHTNESS;

    covered.root->set_visible(false);
    screen.set_visible(true);
    start_transition(screen, Transition::FORWARD);
}

bool SkinApplication::close_container(RootWidget& root)
{
    const auto find_entry = [&] { return std::ranges::find(containers, &root, &ContainerEntry::root); };
    if (find_entry() == containers.end())
        return false;
    redraw = true;
    listener().on_container_closed(root);

    // The listener may have changed the stack.
    const auto entry = find_entry();
    if (entry == containers.end())
        return true;
    const bool was_top = entry + 1 == containers.end();
    const bool was_popup = entry->popup;
    containers.erase(entry);

    if (!was_top) {
        root.set_visible(false);
        return true;
    }
    if (containers.empty())
        return true;
    if (was_popup)
        uncover_from_popup(root);
    else
        uncover_from_screen(root);
    fit_container(*top());
    return true;
}

void SkinApplication::uncover_from_popup(RootWidget& popup)
{
    const ContainerEntry uncovered = containers.back();
    transition.reset();
    popup.set_visible(false);
    if (uncovered.popup) {
        uncovered.root->show(true);
        return;
    }
    snapshot.recreate({});
    uncovered.root->set_visible(true);
}

void SkinApplication::uncover_from_screen(RootWidget& screen)
{
    const ContainerEntry uncovered = containers.back();
    transition = transition_of(screen);
    if (uncovered.popup) {
        if (RootWidget* background = find_top_non_popup())
            snapshot_container(*background);
        uncovered.root->show(true);
    } else {
        uncovered.root->set_visible(true);
        if (transition)
            snapshot_container(*uncovered.root);
    }
    start_transition(screen, Transition::BACKWARD);
    screen.set_visible(false);
}

void SkinApplication::start_transition(RootWidget& screen, int direction)
{
    if (!transition)
        return;
    // The transition takes its pictures away, and a popup may still need the snapshot afterwards.
    RenderSurface view(snapshot.size());
    snapshot.blit(view, {}, CopyOp());
    fit_container(screen);
    transition->start(&view, direction, &screen.render_cache());
}

void SkinApplication::route_pointer_move(const PointerEvent& event)
{
    if (top())
        top()->on_pointer_move(event);
}

bool SkinApplication::route_pointer_button(const PointerEvent& event)
{
    return !top() || top()->on_pointer_button(event);
}

bool SkinApplication::route_key(const KeyEvent& event)
{
    return !top() || top()->on_key(event);
}

bool SkinApplication::route_text(std::u16string_view text)
{
    return !top() || top()->on_text(text);
}

}
