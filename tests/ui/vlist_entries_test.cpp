// Which entries a list builds, where it shows them, and how they change their height.

#include "ui/vlist_fixture.h"

namespace tarvesk {
namespace {

using testing::ElementsAre;
using ListEntries = test::VListFixture;

TEST_F(ListEntries, OnlyThoseInViewExist)
{
    show_list(1'000'000);
    EXPECT_THAT(built_indices(), ElementsAre(0, 1, 2, 3, 4));
    scroll_by(-90);
    EXPECT_THAT(built_indices(), ElementsAre(2, 3, 4, 5, 6, 7));
    EXPECT_EQ(top_of(2), -10);
    scroll_by(50);
    EXPECT_THAT(built_indices(), ElementsAre(1, 2, 3, 4, 5));
    EXPECT_EQ(top_of(1), 0);
    EXPECT_EQ(built, 9);

    list->set_item_count(3);
    draw();
    EXPECT_THAT(built_indices(), ElementsAre(0, 1, 2));
    EXPECT_EQ(top_of(0), 0);
}

TEST_F(ListEntries, AreCutAtTheListsEdgeAndItsBackgroundShowsOnlyBesideThem)
{
    show_list(2);
    scroll_by(30);
    for (const auto& [y, color] : std::map<int, Pixel> { { 29, WHITE }, { 30, BLUE }, { 69, BLACK },
             { 108, BLUE }, { 110, WHITE }, { 199, WHITE }, { 200, BLACK } })
        EXPECT_EQ(pixel(10, y), color) << y;

    list->set_item_count(9);
    draw();
    scroll_by(-20);
    EXPECT_EQ(pixel(10, 199), BLUE);
    EXPECT_EQ(pixel(10, 200), BLACK);
}

TEST_F(ListEntries, ThoseThatTheProviderLacksShortenTheList)
{
    available = 3;
    show_list(10);
    EXPECT_EQ(list->item_count(), 3);

    available = 10;
    show_list(10);
    scroll_by(-80);
    missing_once = { 1 };
    scroll_by(20);
    EXPECT_EQ(list->item_count(), 9);
    EXPECT_THAT(built_indices(), ElementsAre(0, 1, 2, 3, 4, 5));
    EXPECT_EQ(top_of(1), 20);
}

TEST_F(ListEntries, FillingEndsWithoutHeightsOrProviderAndWithANegativeCount)
{
    usual_node = u"Flat";
    show_list(std::numeric_limits<int>::max());
    run_frames(3);
    EXPECT_EQ(built, VListWidget::MOST_BUILT_ITEMS);

    show_list(-1);
    EXPECT_TRUE(list->items().empty());
    list->set_provider(nullptr);
    list->set_item_count(5);
    run_frames();
    EXPECT_TRUE(list->items().empty());
}

TEST_F(ListEntries, AFlatFirstOneLetsTheListRest)
{
    special_nodes[0] = u"Flat";
    show_list(3);
    run_frames(3);
    root.tick(FRAME_TIME);
    EXPECT_FALSE(root.needs_redraw());
    EXPECT_EQ(built, 3);
}

TEST_F(ListEntries, ARemovedOneShrinksAwayAndCannotBeTapped)
{
    show_list(10);
    for (const int index : { 9, 1, -1, 8 })
        list->remove_item(index);
    EXPECT_EQ(list->item_count(), 8);
    EXPECT_THAT(built_indices(), ElementsAre(0, VListItem::REMOVED, 1, 2, 3));
    tap({ 10, 60 });
    EXPECT_TRUE(reports.empty());

    run_frames(2);
    EXPECT_EQ(top_of(1), 40 + 24);
    run_frames(5);
    EXPECT_THAT(built_indices(), ElementsAre(0, 1, 2, 3, 4));
    EXPECT_EQ(top_of(1), 40);
}

TEST_F(ListEntries, TheSelectedOneStaysInPlaceWhileOthersChangeHeight)
{
    show_list(20);
    scroll_by(-130);
    list->set_selected_index(6);
    const auto make_tall = [&](int index) {
        special_nodes[index] = u"Tall";
        list->refresh_item(index);
    };

    make_tall(5);
    make_tall(19);
    EXPECT_EQ(refreshed, 1);
    run_frames();
    EXPECT_EQ(top_of(6) - top_of(5), 48);
    run_frames(9);
    EXPECT_EQ(top_of(6) - top_of(5), 80);
    EXPECT_EQ(top_of(6), 110);
    EXPECT_EQ(pixel(10, 110), RED);

    list->remove_item(4);
    list->set_selected_index(5);
    run_frames(9);
    EXPECT_EQ(top_of(5), 110);

    make_tall(5);
    run_frames(9);
    EXPECT_EQ(top_of(5), 90);
}

TEST_F(ListEntries, AListAtItsEndStaysThereWhenItsSizeChanges)
{
    show_list(10);
    scroll_by(-200);
    for (const int height : { 130, 310 }) {
        root.lay_out({}, { 60, height + 20 });
        draw();
        EXPECT_EQ(top_of(9), height - 40);
        EXPECT_LE(list->offset(), 0);
        EXPECT_EQ(list->items().front()->size().x, 60);
    }
}

TEST_F(ListEntries, AGrowingListFitsThemAndCannotBePulledOrFlung)
{
    device.switch_log(true);
    show_list(3, u"Growing");
    EXPECT_EQ(list->size().y, 130);
    EXPECT_EQ(top_of(0), 6);
    EXPECT_THAT(device.log(), testing::HasSubstr("Desired size=130"));

    for (const int distance : { 50, -50 }) {
        flick(distance, 100);
        run_frames();
        EXPECT_EQ(top_of(0), 6);
        EXPECT_EQ(list->velocity(), 0);
    }

    list->remove_item(2);
    run_frames(9);
    EXPECT_EQ(list->size().y, 90);
    EXPECT_EQ(top_of(0), 6);
    list->set_item_count(0);
    lay_out();
    EXPECT_EQ(list->size().y, 10);
}

TEST_F(ListEntries, AGrowingListThatHasLessRoomThanTheScreenScrollsToItsEnd)
{
    show_list(12, u"Growing");
    for (int stroke = 0; stroke < 20; ++stroke) {
        flick(-15, 100);
        run_frames(100);
    }
    EXPECT_EQ(list->size().y, 220);
    EXPECT_EQ(top_of(11), 220 - 4 - 40);

    screen.resize(240, 600);
    root.lay_out({}, { 100, 600 });
    run_frames(2);
    EXPECT_EQ(list->size().y, 490);
    EXPECT_EQ(top_of(0), 6);
}

}
}
