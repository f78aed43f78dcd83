/*
 * Checks how a table widget shares out its length among its cells, once as a row and once as a
 * column. A test describes cells as CellSpec values, build() turns them into Filler children of a
 * new table under the fixture's root, and spans_in() lays that table out and reads the cells back
 * along the tested axis. Measures are written as preferred size, then minimum. SetUp() loads the
 * skin whose nodes supply ratios, borders and anchors, so it has to run before build().
 */
#include "ui/table_widget.h"

#include "ui/screen_fixture.h"

#include <random>

namespace tarvesk {
namespace {

using testing::ElementsAre;

// A child that asks for the same on both axes.
struct Filler final : Widget {
    explicit Filler(Widget& parent)
        : Widget(parent)
    {
    }

    void measure_x(Measure& measure) override { measure = wish; }
    void measure_y(Measure& measure) override { measure = wish; }

    Measure wish;
};

struct CellSpec {
    Measure wish;
    std::u16string_view node = u"Plain";
};

using Span = std::pair<int, int>; // Position and size.

// The borders of the two sides differ, 3 before and 4 after, so a mixed-up side changes the
// expected spans.
constexpr auto SKIN = R"yaml(
Plain: {table_ratio: 0}
Ratio1: {table_ratio: 1}
Ratio2: {table_ratio: 2}
HugeRatio: {table_ratio: 2147483647}
Both: {border_min: [3, 3], border_max: [4, 4]}
Near: {anchor_x: MIN_SIDE, anchor_y: MIN_SIDE, border_min: [3, 3], border_max: [4, 4]}
Far: {anchor_x: MAX_SIDE, anchor_y: MAX_SIDE, border_min: [3, 3], border_max: [4, 4]}
Overlapping: {border_min: [-30000, -30000]}
Designed: {design_size: [500, 500]}
)yaml";

// Every test runs on a row and on a column.
struct Table : test::ScreenFixture, testing::WithParamInterface<Axis> {
    static constexpr int START = 1000;

    void SetUp() override { load_skin(SKIN); }

    void build(const std::vector<CellSpec>& cells)
    {
        // Lets one test build many tables. The pointer from the previous round dangles until the
        // next line sets it.
        root.delete_children();
        table = GetParam() == Axis::X ? &create_htable_widget(root) : &create_vtable_widget(root);
        for (const CellSpec& cell : cells) {
            auto& filler = table->make_child<Filler>();
            filler.load(skin, skin.find_node(cell.node));
            filler.wish = cell.wish;
        }
    }

    // Relative to the table.
    std::vector<Span> spans_in(int room) const
    {
        // The table stands away from the origin, so a cell placed without regard to the table's
        // own position would come out 1000 too low.
        table->lay_out({ START, START }, { room, room });
        std::vector<Span> spans;
        for (const auto& cell : table->children())
            spans.emplace_back(cell->position()[GetParam()] - START, cell->size()[GetParam()]);
        return spans;
    }

    Widget* table = nullptr;
};

INSTANTIATE_TEST_SUITE_P(, Table, testing::Values(Axis::X, Axis::Y));

TEST_P(Table, SharesItsRoom)
{
    struct Case {
        const char* name;
        int room;
        std::vector<CellSpec> cells;
        std::vector<Span> spans;
    };
    // Short of the minimums, room is shared in their proportion: 20 * 31 / 60 gives 10, and the
    // last cell takes the other 21. Otherwise cells grow from their minimum in equal shares up to
    // their preferred size: 75 - 15 leaves 60, of which the first cell can use 10 and the third
    // gets 50, hence 55. Ratio cells may pass their preferred size: 211 - 10 leaves 201, split
    // into 100 and 101.
    const Case cases[] = {
        { "short of the minimums", 31, { { { 60, 20 } }, { { 60, 40 } } }, { { 0, 10 }, { 10, 21 } } },
        { "equal growth", 101, { { { 60, 20 } }, { { 60, 20 } } }, { { 0, 50 }, { 50, 51 } } },
        { "a full cell passes its share on", 75, { { { 15, 5 } }, { { 5, 5 } }, { { 105, 5 } } },
            { { 0, 15 }, { 15, 5 }, { 20, 55 } } },
        { "nobody wants the rest", 200, { { { 60, 20 } }, { { 0, 0 } } }, { { 0, 60 }, { 60, 0 } } },
        { "ratios take the rest", 211,
            { { { 60, 20 }, u"Ratio1" }, { { 10, 10 } }, { { 60, 20 }, u"Ratio1" } },
            { { 0, 100 }, { 100, 10 }, { 110, 101 } } },
        { "large ratios overfill", 100, { { {}, u"Ratio2" }, { {}, u"Ratio1" } },
            { { 0, 100 }, { 100, 50 } } },
        { "borders by anchor", 100,
            { { { 10, 10 }, u"Near" }, { { 10, 10 }, u"Far" }, { { 10, 10 }, u"Both" } },
            { { 3, 10 }, { 13, 10 }, { 30, 10 } } },
        { "borders use it all", 14, { { { 10, 10 }, u"Both" }, { { 10, 0 }, u"Both" } },
            { { 0, 0 }, { 0, 0 } } },
        { "a minimum above the preferred size", 50, { { { 5, 20 } }, { { 10, 0 }, u"Ratio1" } },
            { { 0, 20 }, { 20, 30 } } },
    };
    // In the anchor case Near counts its leading 3 and Far its trailing 4: 3 + 10 = 13, 13 + 10 +
    // 4 = 27, and Both starts at 27 + 3 = 30.
    for (const Case& row : cases) {
        build(row.cells);
        EXPECT_EQ(spans_in(row.room), row.spans) << row.name;
    }
}

TEST_P(Table, AddsUpItsVisibleCellsAndLeavesHiddenOnesWhereTheyWere)
{
    build({ { { 30, 10 }, u"Both" }, { { 20, 15 } }, { { 10, 5 } } });
    EXPECT_EQ(table->measured(GetParam()), (Measure { 67, 37 }));
    // Across the axis the largest cell counts, for either number separately: 30 + 7 = 37 preferred
    // and 10 + 7 = 17 minimum, ahead of the plain 15.
    EXPECT_EQ(table->measured(GetParam() == Axis::X ? Axis::Y : Axis::X), (Measure { 37, 17 }));
    EXPECT_THAT(spans_in(100), ElementsAre(Span(3, 30), Span(37, 20), Span(57, 10)));

    table->children()[1]->set_visible(false);
    table->load(skin, skin.find_node(u"Designed"));
    // The design size replaces the preferred sum, while the minimum is still added up from the
    // visible cells: 10 + 7 + 5 = 22.
    EXPECT_EQ(table->measured(GetParam()), (Measure { 500, 22 }));
    EXPECT_THAT(spans_in(100), ElementsAre(Span(3, 30), Span(37, 20), Span(37, 10)));
}

TEST_P(Table, LosesNoPixelWhileACellCanUseIt)
{
    std::mt19937 random(4);
    const auto up_to = [&](unsigned most) { return static_cast<int>(random() % (most + 1)); };
    for (int round = 0; round < 500; ++round) {
        std::vector<CellSpec> cells(1 + up_to(6));
        int preferred = 0;
        for (CellSpec& cell : cells) {
            cell.wish.minimum = up_to(3);
            // A zero factor leaves a cell full at its minimum, so its share of the rest has to
            // pass to the others.
            cell.wish.preferred = cell.wish.minimum + up_to(2) * up_to(9);
            preferred += cell.wish.preferred;
        }
        build(cells);
        const int room = up_to(50);
        const Span last = spans_in(room).back();
        ASSERT_EQ(last.first + last.second, std::min(room, preferred)) << round;
    }
}

TEST_P(Table, KeepsAbsurdNumbersWithinBounds)
{
    constexpr int MOST = std::numeric_limits<int>::max();
    for (const CellSpec& cell : { CellSpec { { MOST, MOST } }, CellSpec { { MOST, 0 }, u"Overlapping" },
             CellSpec { {}, u"HugeRatio" } }) {
        // Two values of MOST already overflow an int when added, and here are a thousand.
        build(std::vector(1000, cell));
        EXPECT_LE(table->measured(GetParam()).preferred, COORDINATE_LIMIT);
        for (const Span& span : spans_in(COORDINATE_LIMIT))
            ASSERT_TRUE(span.second > 0 && span.second <= COORDINATE_LIMIT);
    }
}

}
}
