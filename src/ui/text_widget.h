// The skin type "text": a text on one line or wrapped over many, aligned in the widget's rectangle.
//
// It flows around the descendants "#left" and "#right", which it puts into its top corners; other children
// are not shown. TextRuns cuts the text, TextLayout places it and TextPainter draws it.
#pragma once

#include "graphics/resolution_listener.h"
#include "ui/text_attributes.h"
#include "ui/text_layout.h"
#include "ui/velocity_tracker.h"
#include "ui/widget_ref.h"

namespace tarvesk {

class TextWidget : public Widget, public ResolutionListener {
public:
    explicit TextWidget(Widget& parent);

    const std::u16string& text() const { return attributes.text; }
    const FontHandle& font() const { return attributes.font; }
    Rgba color() const { return attributes.color; }
    bool wrap() const { return attributes.wrap; }

    const TextLayout& layout() const { return layout_; }

    // A single line moves left as `scroll_x` goes below 0; the lines move up as `scroll_y` goes above it.
    int scroll_x() const { return scroll_x_; }
    int scroll_y() const { return scroll_y_; }

    virtual void set_text(const std::u16string& text);

    void apply_text(std::u16string_view id, const std::u16string& text) override;
    void load(const Properties& skin, const SkinNode* node) override;
    void paint(SurfaceRegion& region, IntPair origin) override;
    void resolution_changed() override;

    // Dragging scrolls the text, which shows when the widget is next drawn.
    bool on_pointer_button(const PointerEvent& event) override;
    void on_pointer_move(const PointerEvent& event) override;

protected:
    void measure_x(Measure& measure) override;
    void measure_y(Measure& measure) override;
    void arrange_x() override;
    void arrange_y() override;

    TextFlow flow() const;
    TextStyle style() const { return { font(), color() }; }

    // Must follow every change of the runs.
    void layout_lines();

    // Takes the text from the runs, after they were edited.
    void sync_text() { attributes.text = runs.to_text(); }

    void caret_to_end() { caret_ = runs.end(); }

    // Each scrolls no further than it must.
    void ensure_caret_visible_x();
    void ensure_caret_visible_y();

    TextRuns runs;

    // The caret is always within the runs. It is painted only once an edit has set `caret_shown`.
    bool editable = false;
    Caret caret_;
    bool caret_at_next_line = false;
    bool caret_shown = false;

private:
    // A corner decoration, which may be absent.
    class Decoration {
    public:
        void find(const Widget& owner, std::u16string_view id);
        Widget* get() const { return widget ? widget->get() : nullptr; }

        int preferred(Axis axis) const { return get() ? get()->measured(axis).preferred : 0; }
        IntPair size() const { return { get() ? get()->size().x : 0, preferred(Axis::Y) }; }
        void place(Axis axis, int size) const;

    private:
        std::optional<WidgetRef<>> widget;
    };

    void cut_text();
    void text_changed();
    bool scrolls_sideways() const;
    void paint_empty_caret(SurfaceRegion& region, IntPair origin) const;
    void paint_decorations(SurfaceRegion& region, IntPair origin) const;

    TextAttributes attributes;
    bool grow_min = false; // The text's size is not only preferred but needed.
    Decoration left_decoration;
    Decoration right_decoration;
    TextLayout layout_ { runs };
    VelocityTracker tracker;
    int scroll_x_ = 0;
    int scroll_y_ = 0;
};

Widget& create_text_widget(Widget& parent);

}
