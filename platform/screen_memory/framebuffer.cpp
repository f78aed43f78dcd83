#include "screen_memory/framebuffer.h"

namespace platform {

// The screen is composed whenever it is read, so a frame has nothing to do but keep its place in the stack.
class Framebuffer::StackedFrame final : public Frame {
public:
    StackedFrame(std::vector<StackedFrame*>& stack, const PixelBuffer& picture)
        : stack(stack)
        , picture_(picture)
    {
    }

    ~StackedFrame() override { std::erase(stack, this); }

    const PixelBuffer& picture() const { return picture_; }

    void raise(Layer new_layer) override
    {
        layer = new_layer;
        std::erase(stack, this);
        const auto is_above = [&](const StackedFrame* other) { return other->layer > layer; };
        stack.insert(std::find_if(stack.begin(), stack.end(), is_above), this);
    }

    void follow_picture() override { }
    void present(const RECT&) override { }
    void take_focus() override { }
    void set_title(std::u16string_view) override { }

private:
    std::vector<StackedFrame*>& stack;
    const PixelBuffer& picture_;
    Layer layer = Layer::Ordinary;
};

Framebuffer::Framebuffer(SIZE size)
{
    resize(size);
}

SIZE Framebuffer::size() const
{
    return { width_of(desktop.area()), height_of(desktop.area()) };
}

void Framebuffer::resize(SIZE size)
{
    PixelBuffer resized({ 0, 0, size.cx, size.cy });
    desktop.copy_to(resized);
    desktop = std::move(resized);
}

std::unique_ptr<Frame> Framebuffer::create_frame(const PixelBuffer& picture)
{
    return std::make_unique<StackedFrame>(stack, picture);
}

void Framebuffer::read(const RECT& area, std::uint16_t* pixels, std::ptrdiff_t stride) const
{
    desktop.copy_to(area, pixels, stride);
    for (const StackedFrame* frame : stack)
        frame->picture().copy_to(area, pixels, stride);
}

}
