// The keyboard typing into an edit widget of another program of the device.
#include "end_to_end/handheld.h"
#include "support/fixture_skin.h"
#include "system/rect.h"

#include <gtest/gtest.h>

namespace tarvesk::test {
namespace {

// Types with the on-screen keyboard into an edit that belongs to a second program, once without a
// window manager and once under Openbox. The second program prints each new text of its edit, so
// its output shows what arrived.
constexpr auto FORM = R"(
Form:
  children:
    - {type: color, color: "#ff0000"}
    - {type: edit, id: field, anchor_y: MIN_SIDE, design_size: [0, 40], background_color: "#ffffff"}
)";

class EditTest : public testing::TestWithParam<Desktop> { };

TEST_P(EditTest, ATappedEditRaisesThePanelAndTakesItsText)
{
    constexpr std::uint16_t RED = 0xF800;
    constexpr RECT IN_EDIT = { 200, 20, 201, 21 };
    Handheld handheld(INSTALLED_DEVICE, { .desktop = GetParam() });

    // The keyboard has its own skin in memory by now.
    compile_fixture_skin(handheld.device(), FORM);
    std::filesystem::copy(EDIT_PROBE, handheld.device().folder() / "Windows");
    const std::unique_ptr<ChildProcess> program = handheld.start("Windows/edit_probe");
    await("the form", [&] { return handheld.user().pixels(IN_EDIT).front() == RED; });
    // With the keyboard gone at this point, its return below must come from the tap.
    EXPECT_TRUE(platform::is_empty(handheld.keyboard_rect()));

    handheld.user().tap({ IN_EDIT.left, IN_EDIT.top });
    handheld.await_keyboard();
    handheld.type(u"english", u"Hi x");
    handheld.tap_key(u"backspace");
    // type() only taps places on the board, so the switch to the Russian layout has to be made
    // here.
    handheld.tap_key(u"layout");
    handheld.type(u"russian", u"мир");
    // Backspace takes the x and leaves "Hi " for the Russian word. The leading line break makes
    // sure that a whole printed line matches, not just the end of a longer one.
    EXPECT_TRUE(wait_until([&] { return program->output().ends_with("\nHi мир\n"); })) << program->output();

    program->send_signal(SIGTERM);
    EXPECT_EQ(program->wait(), 0);
}

INSTANTIATE_TEST_SUITE_P(Desktops, EditTest, testing::Values(Desktop::Bare, Desktop::Openbox));

}
}
