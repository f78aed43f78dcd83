// Takes the input for a skin with its bitmaps. Each named node of one that loads is built into widgets,
// laid out, painted and given input; its boards also go through the keyboard's form.

#include "core/product.h"
#include "fuzz/bundle.h"
#include "keyboard/keyboard_form.h"
#include "platform/memory_screen.h"
#include "skin/properties.h"
#include "support/test_device.h"
#include "ui/skin_errors.h"
#include "ui/vlist_widget.h"
#include "ui/widget_types.h"

namespace tarvesk::test {
namespace {

constexpr IntPair SCREEN_SIZE = { 120, 100 };
// Ends the walk in named_nodes after 32 nodes, even if the links in a skin lead round in a circle.
constexpr size_t MOST_NAMED_NODES = 32;
constexpr size_t MOST_TAPS = 8;

// Fills lists with the skin's menu entries.
class Entries final : public VListItemProvider {
public:
    explicit Entries(const Properties& skin)
        : skin(skin)
    {
    }

    // Activating an entry takes it out of the list, so the list changes while it is still handling
    // the tap or key that did it.
    void on_item_activated(VListWidget& list, int index) override { list.remove_item(index); }
    std::unique_ptr<VListItem> create_item(VListWidget&, int) override
    {
        return std::make_unique<Entry>(skin);
    }

private:
    // Holds the skin by reference, as Entries does, so the skin has to outlive the lists that own
    // these items.
    struct Entry final : VListItem {
        explicit Entry(const Properties& skin)
            : skin(skin)
        {
        }
        void load_item(VListWidget&, bool) override
        {
            reload(skin, u"MenuElement");
            apply_text(u"#text", u"An entry\n of the list");
        }
        const Properties& skin;
    };

    const Properties& skin;
};

// Walks the tree breadth first from the root named in the header. Each node adds its left and
// right links to the end of the queue, and a link equal to NO_NODE is dropped when its turn comes.
// The pointers returned lead into the skin's own data, so they are good only while that skin stays
// loaded.
std::vector<const SkinNode*> named_nodes(const Properties& skin)
{
    std::vector<const SkinNode*> nodes;
    std::vector<int> waiting = { reinterpret_cast<const SkinHeader*>(skin.data_at(0))->root };
    for (size_t next = 0; next < waiting.size() && nodes.size() < MOST_NAMED_NODES; ++next) {
        if (waiting[next] == NO_NODE)
            continue;
        const auto* named = reinterpret_cast<const TreeNode*>(skin.data_at(waiting[next]));
        nodes.push_back(&named->body);
        waiting.insert(waiting.end(), { named->left, named->right });
    }
    return nodes;
}

std::vector<Widget*> descendants(Widget& root)
{
    std::vector<Widget*> widgets = { &root };
    // Goes by index because push_back may move the vector's storage. A parent comes before its
    // children, so the root is first.
    for (size_t next = 0; next < widgets.size(); ++next) {
        for (const auto& child : widgets[next]->children())
            widgets.push_back(child.get());
    }
    return widgets;
}

void draw_frame(RootWidget& root)
{
    RenderSurface surface(SCREEN_SIZE);
    root.lay_out({}, SCREEN_SIZE);
    root.tick(0.07);
    root.draw(surface, {});
}

// Taps once, then presses again and drags away before the release. From { 60, 50 } the drag goes
// to { 40, 30 } and the release comes at { 40, 20 }. The text and keys follow with no button down.
void tap_and_type(RootWidget& root, IntPair point)
{
    root.on_pointer_button({ .x = point.x, .y = point.y, .down = true });
    root.on_pointer_button({ .x = point.x, .y = point.y });
    root.on_pointer_button({ .x = point.x, .y = point.y, .down = true });
    root.on_pointer_move({ point.x - 20, point.y - 20, 60 });
    root.on_pointer_button({ point.x - 20, point.y - 30, 90 });
    root.on_text(u"a b");
    for (const KeyCode code :
        { KeyCode::Up, KeyCode::Enter, KeyCode::Left, KeyCode::Backspace, KeyCode::Down })
        root.on_key({ code, true });
}

void exercise_screen(const Properties& skin, const SkinNode* node)
{
    // Declared before root so that it is destroyed after it: the lists in root keep a pointer to
    // this provider.
    Entries entries(skin);
    RootWidget root;
    root.load(skin, node);
    // Collected before the lists get their items, so the taps aim at widgets that root.load made
    // and not at entries that on_item_activated may remove.
    const std::vector<Widget*> widgets = descendants(root);
    for (Widget* widget : widgets) {
        if (auto* list = dynamic_cast<VListWidget*>(widget)) {
            list->set_provider(&entries);
            list->set_item_count(6);
        }
    }
    root.lay_out({}, SCREEN_SIZE);
    root.show(true);
    draw_frame(root);

    // There is at least one tap, as the root is in the list. A widget that has a transition and a
    // parent is hidden after its tap, so the later taps and the last frame meet a tree in which
    // hiding has begun.
    for (size_t tap = 0; tap < std::min(MOST_TAPS, widgets.size()); ++tap) {
        Widget& widget = *widgets[tap];
        tap_and_type(root, widget.position() + divide_point(widget.size(), 2.0));
        if (widget.visibility_transition() && widget.parent())
            widget.show(false);
    }
    draw_frame(root);
}

void exercise_board(Properties& skin, bool landscape)
{
    static const ZoomSettings settings;
    KeyboardForm form(skin, u"normal", landscape, settings);
    form.set_visible(true);
    // Two characters fewer than the character keys, plus the two added here, give exactly one for
    // each key.
    form.apply_layout(KeyboardLayout(KeyboardForm::CHARACTER_KEYS - 2, u'Ж') + u"←x", u"EN", true);
    form.press_pointer({ .x = 3, .y = 3, .down = true });
    // The pointer is never released, so the frame is drawn, and the form destroyed, with a press
    // under way.
    form.track_pointer({ form.size().x - 3, form.size().y - 3 });
    draw_frame(form);
}

// A skin whose structure does not suit is refused by an exception, which is as it should be.
template<typename Action>
void tolerate_skin_errors(Action action)
{
    // The action stops at the throw, so a caller passes one node at a time to keep a refused node
    // from ending the others. Exceptions of other types go through.
    try {
        action();
    } catch (const nodrex::NodeNotFoundInSkin&) {
    } catch (const nodrex::NodeNotFound&) {
    } catch (const nodrex::NodeNotRegistered&) {
    }
}

void fuzz(const std::uint8_t* data, size_t size)
{
    static const TestDevice device;
    static const platform::MemoryScreen screen(SCREEN_SIZE.x, SCREEN_SIZE.y);
    static const WidgetTypes types;

    const std::filesystem::path folder = PRODUCT / "skins";
    // The device is shared by all inputs, so the bitmaps of the previous one are removed before
    // this one's are written.
    std::filesystem::remove_all(device.folder() / folder);
    for (const BundledFile& file : unpack_bundle(data, size))
        device.write_bytes(folder / file.name, file.bytes);

    Properties skin;
    // The length of the input picks the variant. Lengths 4, 5, 6 and 7 give 96 landscape, 192
    // landscape, 96 upright and 192 upright, so four lengths in a row cover each pair.
    if (!skin.load_skin(install_path(u"skins/default.skin"), { .dpi = size % 2 ? 192 : 96 }))
        return;
    for (const SkinNode* node : named_nodes(skin))
        tolerate_skin_errors([&] { exercise_screen(skin, node); });
    tolerate_skin_errors([&] { exercise_board(skin, size % 4 < 2); });
}

}
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    tarvesk::test::fuzz(data, size);
    return 0;
}
