// How a list answers the stylus: taps, drags, flings and the spring.

#include "hiding_hook.h"
#include "ui/vlist_fixture.h"

namespace tarvesk {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

constexpr IntPair ON_ENTRY_1 = { 10, 45 };
constexpr IntPair ON_BUTTON_1 = { 90, 45 };

struct ListInput : test::VListFixture {
    Pixel look_at(IntPair point)
    {
        draw();
        return pixel(point.x, point.y);
    }
};

TEST_F(ListInput, ATapActivatesTheEntryOnlyIfItEndsOnIt)
{
    show_list(10);
    press(ON_ENTRY_1);
    move(ON_ENTRY_1 + IntPair { 9, 9 });
    run_frames();
    EXPECT_EQ(look_at(ON_ENTRY_1), GREEN);
    release(ON_ENTRY_1);
    EXPECT_EQ(look_at(ON_ENTRY_1), BLUE);

    press(ON_ENTRY_1);
    release({ 10, 39 });
    EXPECT_EQ(look_at(ON_ENTRY_1), BLUE);
    EXPECT_THAT(reports, ElementsAre("activated 1"));
}

TEST_F(ListInput, AButtonInsideAnEntryTakesTheTapButNotTheDrag)
{
    show_list(10);
    press(ON_BUTTON_1);
    EXPECT_EQ(look_at(ON_ENTRY_1), BLUE);
    release(ON_BUTTON_1);

    press(ON_BUTTON_1);
    move(ON_BUTTON_1 - IntPair { 0, 12 });
    release(ON_BUTTON_1 - IntPair { 0, 12 });
    EXPECT_THAT(reports, ElementsAre("down", "up", "click", "down", "cancelled"));
    EXPECT_EQ(top_of(0), -12);
}

TEST_F(ListInput, APressThatIsCutShortActivatesNothingAndLeavesNoTrace)
{
    const std::function<void()> interruptions[] = {
        [&] { cancel(ON_ENTRY_1); },
        [&] { root.set_visible(false); },
        [&] { list->set_visible(false); },
        [&] { list->set_enabled(false); },
    };
    for (const auto& interrupt : interruptions) {
        SCOPED_TRACE(&interrupt - interruptions);
        show_list(10);
        // The first entry now also covers the point that the root gives its cancel event.
        scroll_by(-20);
        press({ 10, 5 });
        interrupt();
        root.set_visible(true);
        list->set_visible(true);
        list->set_enabled(true);
        EXPECT_EQ(look_at({ 10, 5 }), BLUE);
        move({ 10, 80 });
        release({ 10, 5 });
        EXPECT_EQ(top_of(0), -20);
        EXPECT_THAT(reports, IsEmpty());
    }
}

TEST_F(ListInput, ACancelledReleaseNeitherClicksNorFlings)
{
    show_list(10);
    press(ON_BUTTON_1);
    cancel(ON_BUTTON_1);
    EXPECT_THAT(reports, ElementsAre("down", "cancelled"));

    press({ 10, 100 });
    move({ 10, 50 }, 100);
    cancel({ 10, 50 });
    EXPECT_EQ(list->velocity(), 0);
}

TEST_F(ListInput, APressEndsWhenItsEntryIsRemovedOrSlidesAway)
{
    show_list(10);
    press(ON_BUTTON_1);
    list->remove_item(1);
    release(ON_BUTTON_1);
    EXPECT_THAT(reports, ElementsAre("down", "cancelled"));

    special_nodes[1] = u"Tall";
    show_list(10);
    special_nodes.clear();
    list->refresh_item(1);
    run_frames();
    press({ 10, 105 });
    EXPECT_EQ(look_at(ON_ENTRY_1), GREEN);
    run_frames(9);
    EXPECT_EQ(look_at(ON_ENTRY_1), BLUE);
}

// Painting and laying out call no handler, so the held entry is not dropped when it leaves the view.
TEST_F(ListInput, AHeldEntryStaysBuiltUntilLetGoAndItsCancelMayDestroyTheList)
{
    show_list(10);
    press(ON_BUTTON_1);
    root.lay_out({}, { 100, 50 });
    draw();
    EXPECT_THAT(built_indices(), ElementsAre(0, 1));
    release(ON_BUTTON_1);
    draw();
    EXPECT_THAT(built_indices(), ElementsAre(0));
    EXPECT_THAT(reports, ElementsAre("down", "up", "click"));

    show_list(10);
    reports.clear();
    trigger = "cancelled";
    reaction = [&] { root.delete_children(); };
    press(ON_BUTTON_1);
    list->remove_item(0);
    run_frames(9);
    EXPECT_THAT(reports, ElementsAre("down", "cancelled"));
    EXPECT_TRUE(root.children().empty());
}

TEST_F(ListInput, AnyHandlerMayReplaceTheEntriesOrDestroyTheList)
{
    const std::function<void()> reactions[] = {
        [&] { list->set_item_count(2); },
        [&] { list->refresh_item(1); },
        [&] { list->remove_item(1); },
        [&] { root.delete_children(); },
    };
    for (const auto& react : reactions) {
        for (const char* moment : { "activated 1", "down", "up", "click", "cancelled" }) {
            SCOPED_TRACE(testing::Message() << &react - reactions << " on " << moment);
            trigger.clear();
            show_list(10);
            reports.clear();
            trigger = moment;
            reaction = react;

            tap(ON_ENTRY_1);
            tap(ON_BUTTON_1);
            press(ON_BUTTON_1);
            move({ 90, 20 });
            release({ 90, 20 });
            run_frames();
            EXPECT_THAT(reports, testing::Contains(moment));
            EXPECT_NE(pixel(10, 45), GREEN);
        }
    }
}

TEST_F(ListInput, AListThatIsDestroyedWhileItIsHiddenIsNotTouchedAgain)
{
    show_list(10);
    press(ON_ENTRY_1);
    list->make_child<test::HidingHook>().action = [&] { root.delete_children(); };
    root.set_visible(false);
    EXPECT_TRUE(root.children().empty());
}

TEST_F(ListInput, AFlingKeepsTheStylusSpeedUpToALimitAndDiesDown)
{
    show_list(1000);
    flick(-500, 100);
    EXPECT_EQ(list->velocity(), -2000);
    run_frames(100);
    EXPECT_EQ(list->velocity(), 0);

    const int first = built_indices().front();
    const double before = top_of(first);
    flick(100, 100);
    run_frames();
    EXPECT_DOUBLE_EQ(list->velocity(), 919.64);
    EXPECT_NEAR(top_of(first), before + 100 + 40, 1e-9);
    EXPECT_THAT(reports, IsEmpty());
}

TEST_F(ListInput, APressOnAMovingListOnlyBrakesIt)
{
    show_list(1000);
    flick(-100, 100);
    press(ON_ENTRY_1);
    run_frames();
    EXPECT_DOUBLE_EQ(list->velocity(), -1000 + 5 * 2009 * FRAME_TIME);
    release(ON_ENTRY_1);
    EXPECT_EQ(list->velocity(), 0);
    EXPECT_THAT(reports, IsEmpty());
}

TEST_F(ListInput, ResistsBeingPulledPastAnEndAndSpringsBack)
{
    for (const int direction : { 1, -1 }) {
        show_list(5);
        press({ 10, 100 });
        const std::pair<int, int> pulls_and_offsets[] = { { 50, 50 }, { 70, 60 }, { 170, 100 },
            { 270, 100 } };
        for (const auto& [pull, offset] : pulls_and_offsets) {
            move({ 10, 100 + direction * pull }, 30);
            EXPECT_DOUBLE_EQ(list->offset(), direction * offset);
        }
        run_frames();
        EXPECT_DOUBLE_EQ(top_of(2), 80 + direction * 100);

        release({ 10, 100 + direction * 270 });
        run_frames();
        EXPECT_DOUBLE_EQ(top_of(2), 80 + direction * 84);
        run_frames(6);
        EXPECT_EQ(top_of(2), 80);
    }
}

TEST_F(ListInput, PulledPastItsTopATapHitsWhatIsDrawn)
{
    show_list(5);
    press({ 10, 100 });
    move({ 10, 150 }, 30);
    // Half as far, beyond the top.
    move({ 10, 151 }, 30);
    release({ 10, 151 });
    ASSERT_DOUBLE_EQ(list->offset(), 50.5);

    // Each entry ends in a row of black.
    draw();
    int first_drawn = 0;
    while (pixel(10, first_drawn) == WHITE)
        ++first_drawn;
    const int last_of_entry_0 = first_drawn + 39;
    ASSERT_EQ(pixel(10, last_of_entry_0), BLACK);
    ASSERT_EQ(pixel(10, last_of_entry_0 + 1), BLUE);
    for (const int y : { first_drawn - 1, first_drawn, last_of_entry_0, last_of_entry_0 + 1 })
        tap({ 10, y });
    EXPECT_THAT(reports, ElementsAre("activated 0", "activated 0", "activated 1"));
}

TEST_F(ListInput, AFlingPastAnEndComesToRestOnTheBorder)
{
    show_list(15, u"Bordered");
    flick(-200, 100);
    run_frames(60);
    EXPECT_EQ(top_of(14), 200 - 4 - 40);
    flick(200, 100);
    run_frames(60);
    EXPECT_EQ(top_of(0), 6);

    root.tick(FRAME_TIME);
    EXPECT_FALSE(root.needs_redraw());
}

TEST_F(ListInput, AFlingDuringAStallDoesNotLoseTheEntries)
{
    show_list(15);
    for (const int distance : { -200, 200 }) {
        flick(distance, 100);
        root.tick(30.0);
        run_frames(20);
        EXPECT_EQ(top_of(distance < 0 ? 10 : 0), 0);
    }
}

}
}
