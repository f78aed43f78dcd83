#include "ui/table_widget.h"

namespace tarvesk {

namespace {

struct Cell {
    Widget* child = nullptr;
    Anchor anchor;
    Measure measure;
    std::int64_t extent = 0; // The child's room between its borders.

    int border() const { return anchored_border(anchor); }
    int need() const { return anchored_need(anchor, measure.preferred); }
    int minimum() const { return measure.minimum; }
    int spare() const { return measure.preferred - measure.minimum; }
    bool wants_more() const { return extent < measure.preferred; }
    bool has_ratio() const { return child->table_ratio() > 0; }
};

using Cells = std::vector<Cell>;

// Hands out shares of amount * weight / divisor. What one share loses to rounding goes to the next, so
// that weights which add up to the divisor use up the amount exactly.
class Shares {
public:
    Shares(std::int64_t amount, std::int64_t divisor)
        : amount(amount)
        , divisor(divisor)
    {
    }

    std::int64_t take(int weight)
    {
        const std::int64_t due = remainder + amount * weight;
        remainder = due % divisor;
        return due / divisor;
    }

private:
    std::int64_t amount;
    std::int64_t divisor;
    std::int64_t remainder = 0;
};

Cells visible_cells(const Widget& table, Axis axis)
{
    Cells cells;
    for (const auto& child : table.children()) {
        if (child->visible())
            cells.push_back({ child.get(), child->anchor(axis), child->measured(axis) });
    }
    return cells;
}

template<typename Value>
std::int64_t sum_of(const Cells& cells, Value (Cell::*value)() const)
{
    std::int64_t sum = 0;
    for (const Cell& cell : cells)
        sum += (cell.*value)();
    return sum;
}

// Shares the room equally among the cells that want more, then shares what they could not use among those
// that still do, and so on. Answers what is left when all have their preferred size.
//
// Only the cells below their preferred size share. A cell whose minimum exceeds its preferred size takes no
// part, so that no room is lost to it and the table never hands out more than it has.
std::int64_t grow_to_preferred(Cells& cells, std::int64_t room)
{
    // Room comes back only from a cell that has become full, so there are no more rounds than cells.
    while (room > 0) {
        const std::int64_t growing = sum_of(cells, &Cell::wants_more);
        if (growing == 0)
            break;
        Shares shares(room, growing);
        for (Cell& cell : cells) {
            if (!cell.wants_more())
                continue;
            const std::int64_t growth = std::min(shares.take(1), cell.measure.preferred - cell.extent);
            cell.extent += growth;
            room -= growth;
        }
    }
    return room;
}

// The divisor is the number of cells with a ratio, not the sum of the ratios, so ratios above 1 overfill
// the table.
void share_leftover(Cells& cells, std::int64_t leftover)
{
    Shares shares(leftover, sum_of(cells, &Cell::has_ratio));
    for (Cell& cell : cells) {
        if (cell.has_ratio())
            cell.extent += shares.take(cell.child->table_ratio());
    }
}

// The room must be positive.
void share_room(Cells& cells, int room)
{
    const std::int64_t minimum = sum_of(cells, &Cell::minimum);
    if (room <= minimum) {
        Shares shares(room, minimum);
        for (Cell& cell : cells)
            cell.extent = shares.take(cell.minimum());
        return;
    }
    for (Cell& cell : cells)
        cell.extent = cell.minimum();
    share_leftover(cells, grow_to_preferred(cells, room - minimum));
}

void place_cells(const Cells& cells, Axis axis, int position)
{
    for (const Cell& cell : cells) {
        const int extent = limit_coordinate(cell.extent);
        const int room = limit_coordinate(cell.extent + cell.border());
        const int size = anchored_size(cell.anchor, extent, room);
        cell.child->place(axis, position + anchored_offset(cell.anchor, size, room), size);
        position = limit_coordinate(position + room);
    }
}

}

void TableWidget::measure_cells(Axis axis, Measure& measure)
{
    const Cells cells = visible_cells(*this, axis);
    const std::int64_t need = sum_of(cells, &Cell::need);
    measure.raise_to(std::max(design_size()[axis], limit_coordinate(need)),
        limit_coordinate(need - sum_of(cells, &Cell::spare)));
}

void TableWidget::arrange_cells(Axis axis)
{
    Cells cells = visible_cells(*this, axis);
    const int room = limit_coordinate(size()[axis] - sum_of(cells, &Cell::border));
    if (room <= 0) {
        for (const Cell& cell : cells)
            cell.child->place(axis, position()[axis], 0);
        return;
    }
    share_room(cells, room);
    place_cells(cells, axis, position()[axis]);
}

Widget& create_htable_widget(Widget& parent)
{
    return parent.make_child<HTableWidget>();
}

Widget& create_vtable_widget(Widget& parent)
{
    return parent.make_child<VTableWidget>();
}

}
