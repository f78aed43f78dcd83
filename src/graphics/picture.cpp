#include "graphics/picture.h"

#include <algorithm>
#include <utility>

namespace tarvesk {

namespace {

// The red channel and the mark.
constexpr Pixel DISABLED_MASK = 0xF800 | MARK_BIT;

// The edges of the two margins on one axis, in order and inside the picture.
struct Edges {
    int start;
    int middle_start;
    int middle_end;
    int end;
};

Edges edges_of(const NineSlice& slice, Axis axis, int limit)
{
    Edges edges = {};
    edges.start = std::clamp(slice.p0[axis], 0, limit);
    edges.end = std::clamp(slice.p3[axis], edges.start, limit);
    edges.middle_start = std::clamp(slice.p1[axis], edges.start, edges.end);
    edges.middle_end = std::clamp(slice.p2[axis], edges.middle_start, edges.end);
    return edges;
}

// `length` destination pixels, the first of which shows the source pixel `source`.
struct Run {
    int source = 0;
    int length = 0;
};

// What is drawn on one axis: three runs, of which the middle one tiles [tile_start, tile_end).
struct Slice {
    Run first;
    Run middle;
    Run last;
    int tile_start = 0;
    int tile_end = 0;
};

// Margins that do not fit share all of the size but one pixel, and each keeps its outer part.
Slice split(const Edges& edges, int size)
{
    const int first_margin = edges.middle_start - edges.start;
    const int last_margin = edges.end - edges.middle_end;
    int first = first_margin;
    int last = last_margin;
    if (size <= first_margin + last_margin) {
        last = std::min(size - 1 - std::min(size / 2, first_margin), last_margin);
        first = size - 1 - last;
    }

    Slice slice;
    slice.tile_start = std::min(edges.middle_start, edges.end - 1);
    slice.tile_end = std::max(edges.middle_end, slice.tile_start + 1);
    slice.first = { edges.start, first };
    slice.middle = { slice.tile_start, size - first - last };
    slice.last = { edges.end - last, last };
    return slice;
}

// Leaves the `length` pixels that follow the first `skipped`.
Slice cut(Slice slice, int skipped, int length)
{
    for (Run* run : { &slice.first, &slice.middle, &slice.last }) {
        const int lost = std::min(skipped, run->length);
        skipped -= lost;
        run->source += run == &slice.middle ? lost % (slice.tile_end - slice.tile_start) : lost;
        run->length = std::min(run->length - lost, length);
        length -= run->length;
    }
    return slice;
}

void draw_row(Pixel* dst, const Pixel* source, const Slice& columns, int shift, const SpanOp& op)
{
    op.shifted(dst, source, columns.first.source, columns.first.length, shift);
    dst += columns.first.length;
    op.wrapped(dst, source, columns.middle.source, columns.middle.length, shift, columns.tile_start,
        columns.tile_end);
    dst += columns.middle.length;
    op.shifted(dst, source, columns.last.source, columns.last.length, shift);
}

}

Picture::Picture(std::u16string name, std::unique_ptr<HalSurface> surface)
    : name_(std::move(name))
    , surface(std::move(surface))
{
}

void Picture::make_disabled()
{
    for (int y = 0; y < size().y; ++y) {
        Pixel* row = surface->row(y);
        std::transform(row, row + size().x, row,
            [](Pixel pixel) -> Pixel { return pixel == COLOR_KEY ? pixel : pixel & DISABLED_MASK; });
    }
}

void Picture::draw(
    SurfaceRegion& region, IntPair pos, IntPair size, const NineSlice& slice, const SpanOp& op) const
{
    HalSurface* target = region.surface();
    const ClipRect area = visible_part(target, pos, size, region.clip());
    const int shift = std::clamp(slice.shift, 0, 1);
    const Edges across = edges_of(slice, Axis::X, this->size().x << shift);
    const Edges down = edges_of(slice, Axis::Y, this->size().y << shift);
    if (area.is_empty() || across.start == across.end || down.start == down.end)
        return;

    const Slice columns = cut(split(across, size.x), area.min.x - pos.x, area.size().x);
    const Slice rows = cut(split(down, size.y), area.min.y - pos.y, area.size().y);
    int y = area.min.y;
    for (const Run* run : { &rows.first, &rows.middle, &rows.last }) {
        int source_y = run->source;
        for (const int end = y + run->length; y < end; ++y) {
            draw_row(target->row(y) + area.min.x, surface->row(source_y >> shift), columns, shift, op);
            if (++source_y == rows.tile_end && run == &rows.middle)
                source_y = rows.tile_start;
        }
    }
}

}
