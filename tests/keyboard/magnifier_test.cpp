// When the zoom comes, where the magnifier lies, and every pixel of each style against a description of what
// it should show.
#include "keyboard/handheld.h"
#include "keyboard/reference_lens.h"
#include "platform/utf8.h"
#include "skin/properties.h"
#include "support/fixture_skin.h"

#include <limits>
#include <map>
#include <optional>
#include <random>
#include <set>

namespace tarvesk::test {

namespace {

using reference::Picture;

double zoom()
{
    return keyboard_application->zoom();
}

bool is_within(IntPair point, IntPair size)
{
    return point.x >= 0 && point.y >= 0 && point.x < size.x && point.y < size.y;
}

Pixel average(Pixel a, Pixel b)
{
    return (a >> 1 & 0x7BEF) + (b >> 1 & 0x7BEF);
}

struct Zoom : testing::Test, Handheld {
    void SetUp() override { start("board_style flat_zoom"); }

    void zoom_fully(int times)
    {
        for (int count = 0; count < times; ++count)
            hold(centre_of(u"g"), FULL_ZOOM);
    }

    // The press counts as a quick tap.
    bool zooms_at_once()
    {
        press(centre_of(u"g"));
        const bool zoomed = zoom() == 2.0;
        lift();
        return zoomed;
    }
};

TEST_F(Zoom, WaitsAndThenGrowsAlongItsCurve)
{
    press(centre_of(u"g"));
    for (int tick = 1; tick <= 13; ++tick) {
        screen.advance(40);
        const double progress = std::clamp((0.006 + tick * 0.04 - 0.325) / 0.125, 0.0, 1.0);
        EXPECT_NEAR(zoom(), 1.0 + std::pow(progress, 0.3), 1e-9) << tick;
        EXPECT_EQ(magnifier_visible(), progress > 0.0) << tick;
    }
    lift();
    EXPECT_EQ(zoom(), 1.0);
    EXPECT_FALSE(magnifier_visible());
}

TEST_F(Zoom, MovingHardlyHurriesIt)
{
    // A pen that trembles between two pixels.
    press(centre_of(u"g"));
    for (int count = 1; count <= 53; ++count)
        move(centre_of(u"g") + IntPair { count % 2, 0 });
    EXPECT_EQ(zoom(), 1.0);
    move(centre_of(u"g"));
    EXPECT_GT(zoom(), 1.0);
}

// A pen that trembles further keeps the smoothing trailing, and its place is told again meanwhile. That moves
// the lens, but only the pen's own moves may hurry the zoom.
TEST_F(Zoom, APenThatTremblesFurtherIsZoomedNoSooner)
{
    const auto zooms = [&](int reach) {
        start("board_style glass_zoom\nsmart_zoom false");
        const IntPair middle = centre_of(u"g");
        press(middle);
        std::vector<double> seen;
        for (int step = 1; step <= 16; ++step) {
            screen.advance(30);
            move(middle + IntPair { step % 2 * reach, 0 });
            seen.push_back(zoom());
        }
        lift();
        return seen;
    };
    const std::vector<double> trembling = zooms(1);
    ASSERT_EQ(trembling.back(), 2.0);
    EXPECT_EQ(zooms(6), trembling);
}

TEST_F(Zoom, ComesAtOnceAfterFiveFullZoomsUntilThreeQuickTaps)
{
    zoom_fully(4);
    EXPECT_FALSE(zooms_at_once());
    zoom_fully(1);
    for (const bool expected : { true, true, true, false })
        EXPECT_EQ(zooms_at_once(), expected);
}

TEST_F(Zoom, WaitsAgainAfterAPause)
{
    zoom_fully(5);
    screen.advance(2900);
    EXPECT_TRUE(zooms_at_once());
    screen.advance(3100);
    EXPECT_FALSE(zooms_at_once());
}

// (scale - 1) + 1 is not the scale for many of the scales that shrink the board, 0.1 and 0.45 among them.
TEST_F(Zoom, SmartZoomCountsEveryFullZoomAtScalesThatShrink)
{
    for (const char* scale : { "0.1", "0.45", "0.062500", "0.8" }) {
        SCOPED_TRACE(scale);
        start(std::string("board_style flat_zoom\nzoom_scale ") + scale);
        zoom_fully(6);
        press(centre_of(u"g"));
        EXPECT_NE(zoom(), 1.0) << "the seventh press waited for the zoom";
        lift();
    }
}

TEST_F(Zoom, AlwaysWaitsWithoutSmartZoom)
{
    start("board_style flat_zoom\nsmart_zoom false");
    zoom_fully(5);
    EXPECT_FALSE(zooms_at_once());
}

TEST_F(Zoom, TheFlatZoomTypesTheEnlargedKeyUnderTheStylus)
{
    // Two keys' way on the screen is one key's way on the doubled board.
    press(centre_of(u"f"));
    screen.advance(FULL_ZOOM);
    slide(centre_of(u"h"));
    lift();
    EXPECT_EQ(typed(), "g");
}

Pixel pixel_at(const Handheld& handheld, IntPair point)
{
    const IntPair at = handheld.board_position() + point;
    return handheld.screen.pixels().at(at.y * GetSystemMetrics(SM_CXSCREEN) + at.x);
}

// The face colour of the key drawn under the point, in the keyboard window. The gaps between the keys are
// of the background's colour, so the key is all that can be reached from the point without crossing one.
std::optional<Pixel> face_under(const Handheld& handheld, IntPair point, Pixel gap)
{
    const IntPair board = handheld.form().size();
    const IntPair origin = handheld.board_position();
    const std::vector<Pixel> pixels = handheld.screen.pixels();
    const int pitch = GetSystemMetrics(SM_CXSCREEN);
    const auto pixel = [&](IntPair at) { return pixels.at((origin.y + at.y) * pitch + origin.x + at.x); };
    if (!is_within(point, board) || pixel(point) == gap)
        return std::nullopt;

    std::map<Pixel, int> colours;
    std::set<std::pair<int, int>> seen = { { point.x, point.y } };
    for (std::vector<IntPair> next = { point }; !next.empty();) {
        const IntPair at = next.back();
        next.pop_back();
        colours[pixel(at)] += 1;
        for (const IntPair step :
            { IntPair { 1, 0 }, IntPair { -1, 0 }, IntPair { 0, 1 }, IntPair { 0, -1 } }) {
            const IntPair neighbour = at + step;
            if (is_within(neighbour, board) && pixel(neighbour) != gap
                && seen.insert({ neighbour.x, neighbour.y }).second)
                next.push_back(neighbour);
        }
    }
    // The label takes less of a key than its face does.
    return std::max_element(colours.begin(), colours.end(), [](auto a, auto b) {
        return a.second < b.second;
    })->first;
}

std::string pressed_keys(const Handheld& handheld, std::u16string_view keys)
{
    std::string pressed;
    for (const char16_t key : keys) {
        if (handheld.is_pressed({ &key, 1 }))
            pressed += static_cast<char>(key);
    }
    return pressed;
}

// Whatever the zoom makes of the board, the key that the stylus is lifted from is the one drawn under it.
TEST(FlatZoom, TypesTheKeyDrawnUnderTheStylus)
{
    struct Case {
        double scale;
        int travel;
    };
    // Some of the places are the first or the last pixel of a key.
    for (const Case row : { Case { 0.5, 33 }, Case { 0.5, -23 }, Case { 0.5, 59 }, Case { 0.8, 66 },
             Case { 0.8, -10 }, Case { 0.8, -43 }, Case { 1.0625, 33 }, Case { 2.0, 33 }, Case { 2.0, -64 },
             Case { 2.0, 63 }, Case { 3.0, 37 }, Case { 3.0, 96 } }) {
        SCOPED_TRACE(testing::Message() << "zoom_scale " << row.scale << ", " << row.travel << " px");
        Handheld handheld;
        handheld.start("board_style flat_zoom\nsmart_zoom false\nzoom_scale " + std::to_string(row.scale));
        const IntPair start = handheld.centre_of(u"e");
        const Widget& e = *handheld.form().key(handheld.index_of(u"e"));
        handheld.press(start);
        const Pixel gap = pixel_at(handheld, { e.position().x - 1, start.y });
        const std::optional<Pixel> pressed_face = face_under(handheld, start, gap);
        const std::optional<Pixel> plain_face = face_under(handheld, handheld.centre_of(u"g"), gap);
        ASSERT_TRUE(pressed_face && plain_face && pressed_face != plain_face);

        handheld.screen.advance(FULL_ZOOM);
        ASSERT_EQ(zoom(), row.scale);
        const IntPair pen = start + IntPair { row.travel, 0 };
        handheld.slide(pen);
        ASSERT_TRUE(face_under(handheld, pen, gap)) << "the stylus is on a gap between two keys";
        EXPECT_EQ(face_under(handheld, pen, gap), pressed_face) << "the key under the stylus is not pressed";
        const std::string pressed = pressed_keys(handheld, u"@qwertyuiop");
        handheld.lift();
        EXPECT_NE(pressed, "e");
        EXPECT_EQ(handheld.typed(), pressed);
    }
}

// A pen slides onto a key, slowly or in a few quick steps, and X sends nothing more while it rests there.
// After a rest the key drawn pressed is the one under the pen, and the lift types it; without one, the pen
// slipped as it was lifted, and the key is the one that it left.
TEST(Lifting, AfterARestTypesTheKeyDrawnUnderThePen)
{
    struct Gesture {
        const char16_t* from;
        const char16_t* to;
        DWORD hold; // Before the first step: the zoom may still grow during the rest, or be full already.
        int steps;
        DWORD apart;
    };
    const Gesture gestures[] = { { u"e", u"r", 0, 5, 20 }, { u"d", u"g", 900, 1, 0 },
        { u"d", u"g", 900, 3, 8 } };
    const std::pair<const char*, const char*> styles[] = { { "simple", "" }, { "glass_zoom", "" },
        { "i_zoom", "" }, { "flat_zoom", "zoom_scale 2" }, { "flat_zoom", "zoom_scale 0.5" } };
    for (const auto& [style, scale] : styles) {
        for (const Gesture& gesture : gestures) {
            for (const DWORD rest : { 0, 100, 300, 500, 2000 }) {
                SCOPED_TRACE(testing::Message()
                    << style << " " << scale << ", from " << platform::to_utf8(gesture.from) << " in "
                    << gesture.steps << " steps, resting " << rest << " ms");
                Handheld handheld;
                handheld.start(std::string("smart_zoom false\nboard_style ") + style + "\n" + scale);
                const IntPair from = handheld.centre_of(gesture.from);
                const IntPair to = handheld.centre_of(gesture.to);
                const Widget& first = *handheld.form().key(handheld.index_of(gesture.from));
                const Pixel gap = pixel_at(handheld, { first.position().x - 1, from.y });
                handheld.press(from);
                const std::optional<Pixel> pressed_face = face_under(handheld, from, gap);
                handheld.screen.advance(gesture.hold);
                handheld.move_in_steps(to, gesture.steps, gesture.apart);
                handheld.screen.advance(rest);

                if (rest == 0) {
                    handheld.lift();
                    EXPECT_EQ(handheld.typed(), platform::to_utf8(gesture.from));
                    continue;
                }
                const std::string pressed = pressed_keys(handheld, u"@qwertyuiop/asdfghjkl'");
                const std::string_view board_style = style;
                if (board_style == "flat_zoom") {
                    // The zoom has moved the board under the pen. A gap between two faces belongs to either.
                    const std::optional<Pixel> face = face_under(handheld, to, gap);
                    if (face) {
                        EXPECT_EQ(face == pressed_face, pressed.size() == 1) << "pressed: " << pressed;
                    }
                } else {
                    EXPECT_EQ(pressed, platform::to_utf8(gesture.to));
                    // The floating lens covers the board around the pen.
                    if (board_style != "i_zoom") {
                        EXPECT_EQ(face_under(handheld, to, gap), pressed_face)
                            << "the key under the pen is not pressed";
                    }
                }
                handheld.lift();
                EXPECT_EQ(handheld.typed(), pressed);
            }
        }
    }
}

// X tells of a quick slide in one to three large steps, 8 ms apart, and the smoothing trails them for longer
// than the moment before the lift in which a slip is ignored. Lifted within that moment of the first step,
// the pen slipped and types the key that it left; lifted that long after the last, the key under the pen,
// which a long rest shows drawn pressed there.
TEST(Lifting, AfterTheSlipsMomentTypesTheKeyUnderThePen)
{
    struct Gesture {
        const char16_t* from;
        IntPair travel;
        int steps;
    };
    const Gesture gestures[] = { { u"/", { 88, 0 }, 1 }, { u"a", { 80, 0 }, 2 }, { u"a", { 40, 27 }, 3 } };
    for (const std::string style :
        { "simple", "glass_zoom", "i_zoom", "flat_zoom\nzoom_scale 2", "flat_zoom\nzoom_scale 0.5" }) {
        for (const Gesture& gesture : gestures) {
            const DWORD apart = 8;
            const DWORD steps_take = (gesture.steps - 1) * apart;
            // Answers what was typed, and whether the key pressed at the lift was drawn under the pen.
            const auto slide = [&](DWORD rest) {
                Handheld handheld;
                handheld.start("smart_zoom false\nboard_style " + style);
                const IntPair from = handheld.centre_of(gesture.from);
                const Widget& first = *handheld.form().key(handheld.index_of(gesture.from));
                const Pixel gap = pixel_at(handheld, { first.position().x - 1, from.y });
                handheld.press(from);
                const std::optional<Pixel> pressed_face = face_under(handheld, from, gap);
                handheld.screen.advance(700);
                handheld.move_in_steps(from + gesture.travel, gesture.steps, apart);
                handheld.screen.advance(rest);
                const std::optional<Pixel> face = face_under(handheld, from + gesture.travel, gap);
                const bool drawn_under = style == "i_zoom" || (face && face == pressed_face);
                handheld.lift();
                return std::pair(handheld.typed(), drawn_under);
            };
            SCOPED_TRACE(testing::Message() << style << ", from " << platform::to_utf8(gesture.from) << " in "
                                            << gesture.steps << " steps");
            const std::string left = platform::to_utf8(gesture.from);
            const auto [under_pen, drawn_under] = slide(300);
            ASSERT_TRUE(drawn_under) << under_pen << " was typed";
            ASSERT_NE(under_pen, left);
            // A sample exactly as old as the moment is left out: the settings' 0.065 does not read back
            // exactly.
            for (const DWORD after_first : { 40, 56, 64 }) {
                if (after_first >= steps_take) {
                    EXPECT_EQ(slide(after_first - steps_take).first, left)
                        << "lifted " << after_first << " ms after the first step";
                }
            }
            for (const DWORD rest : { 66, 70, 75, 80, 90, 100 })
                EXPECT_EQ(slide(rest).first, under_pen) << "lifted " << rest << " ms after the last step";
        }
    }
}

// The colours of a key's face that no other key and no gap of the board has.
std::set<Pixel> colours_of_key(const Handheld& handheld, int index)
{
    const Widget& key = *handheld.form().key(index);
    const std::vector<Pixel> pixels = handheld.screen.pixels();
    const IntPair origin = handheld.board_position();
    const int pitch = GetSystemMetrics(SM_CXSCREEN);
    std::set<Pixel> own;
    std::set<Pixel> others;
    const IntPair board = handheld.form().size();
    for (int y = 0; y < board.y; ++y) {
        for (int x = 0; x < board.x; ++x) {
            const Pixel pixel = pixels.at((origin.y + y) * pitch + origin.x + x);
            (key.hit_test({ x, y }) ? own : others).insert(pixel);
        }
    }
    std::erase_if(own, [&](Pixel colour) { return others.contains(colour); });
    return own;
}

// What a tap on the key types, with the keys all off.
std::string tapped(const Handheld& handheld, int index)
{
    if (index < KeyboardForm::CHARACTER_KEYS)
        return platform::to_utf8(handheld.form().key(index)->text());
    for (const auto& [name, typed] : { std::pair { u"space", "<space>" }, std::pair { u"enter", "<enter>" },
             std::pair { u"backspace", "<back>" } }) {
        if (handheld.form().key_index(name) == index)
            return typed;
    }
    return "";
}

// However far the board shrinks, a pen held still from the pen-down stays over the key that it pressed.
TEST(FlatZoom, AStillPenKeepsItsKeyUnderItAtEveryScale)
{
    struct Case {
        const char16_t* key;
        int beside;
    };
    // The last two are the first and the last pixel of the face of g, in portrait.
    const Case rows[] = { { u"@", 0 }, { u"@", 8 }, { u"p", -8 }, { u"q", 0 }, { u"g", 0 }, { u"p", 0 },
        { u"space", 0 }, { u"g", -9 }, { u"g", 9 } };
    for (const Display display : { PORTRAIT, LANDSCAPE }) {
        for (const char* scale : { "0.5", "0.8", "0.75", "0.45", "0.33", "0.3", "0.1", "0.062500" }) {
            for (const Case row : rows) {
                SCOPED_TRACE(testing::Message()
                    << display.size.x << " x " << display.size.y << ", zoom_scale " << scale << ", "
                    << platform::to_utf8(row.key) << " " << row.beside << " px");
                Handheld handheld(display);
                handheld.start(std::string("board_style flat_zoom\nsmart_zoom false\nzoom_scale ") + scale);
                const IntPair pen = handheld.centre_of(row.key) + IntPair { row.beside, 0 };
                handheld.press(pen);
                const std::set<Pixel> own_colours = colours_of_key(handheld, handheld.index_of(row.key));
                handheld.screen.advance(FULL_ZOOM);
                ASSERT_LT(zoom(), 1.0);
                EXPECT_TRUE(handheld.is_pressed(row.key));
                EXPECT_TRUE(own_colours.contains(pixel_at(handheld, pen)))
                    << "another key is drawn under the pen: " << pixel_at(handheld, pen);
                handheld.lift();
                const std::string key = platform::to_utf8(row.key);
                EXPECT_EQ(handheld.typed(), key == "space" ? "<space>" : key);
            }
        }
    }
}

// A board of 240 x 120 whose faces, grey and blue while pressed, reach its right and bottom edges.
const char* const FACES_TO_THE_EDGES = R"yaml(
artwork:
  dot: <svg width="4" height="4"><rect width="4" height="4" fill="#000"/></svg>
templates:
  face:
    parameters: {colour: ~}
    type: color
    color: $colour
    border_min: [1, 1]
    children:
      - {type: image, id: "#label", src: dot, anchor_x: MIN_SIDE, anchor_y: MIN_SIDE, design_size: [1, 1]}
      - {type: text, id: "#text"}
  key:
    parameters: {width: ~}
    type: button
    design_size: [$width, 0]
    children:
      - {use: face, with: {colour: "#808080"}, id: "#normal"}
      - {use: face, with: {colour: "#0000ff"}, id: "#pressed"}
  row:
    parameters: {top: ~}
    type: htable
    anchor_y: MIN_SIDE
    border_min: [0, $top]
    design_size: [0, 30]
  characters:
    parameters: {top: ~}
    use: row
    with: {top: $top}
    children: [{for: {i: 0..9}, use: key, with: {width: 22}, id: $i}, {use: key, with: {width: 20}, id: 10}]
normal_portrait:
  design_size: [240, 120]
  children:
    - {use: characters, with: {top: 0}, id: first}
    - {use: characters, with: {top: 30}, id: second}
    - {use: characters, with: {top: 60}, id: third}
    - use: row
      with: {top: 90}
      id: functional
      children:
        - for: {name: [layout, shift, extra, space, backspace, ctrl, enter]}
          use: key
          with: {width: 30}
          id: $name
background: {type: image, src: dot}
GlassBorder: {type: image, src: dot}
)yaml";

// Also on the last pixel of the board's right and bottom edges, where the shrunk board may end a pixel short
// of the pen.
TEST(FlatZoom, AStillPenOnTheBoardsLastPixelKeepsItsKeyUnderIt)
{
    constexpr Pixel PRESSED = 0x001F;
    const IntPair pens[] = { { 239, 1 }, { 239, 15 }, { 239, 45 }, { 239, 89 }, { 15, 119 }, { 105, 119 },
        { 209, 119 } };
    for (const char* scale : { "0.75", "0.5", "0.3", "0.15", "0.062500" }) {
        for (const IntPair pen : pens) {
            SCOPED_TRACE(
                testing::Message() << "zoom_scale " << scale << ", at " << testing::PrintToString(pen));
            Handheld handheld;
            compile_fixture_skin(handheld.device, FACES_TO_THE_EDGES);
            handheld.start(std::string("board_style flat_zoom\nsmart_zoom false\nzoom_scale ") + scale);
            const int key = handheld.form().key_at(pen);
            handheld.press(pen);
            ASSERT_EQ(pixel_at(handheld, pen), PRESSED);
            handheld.screen.advance(FULL_ZOOM);
            ASSERT_LT(zoom(), 1.0);
            EXPECT_EQ(pixel_at(handheld, pen), PRESSED) << "the key pressed is not drawn under the pen";
            handheld.lift();
            EXPECT_EQ(handheld.typed(), tapped(handheld, key));
        }
    }
}

// An enlarged board grows around a pen held still from the pen-down, and on the edge of its key the pen may
// come to lie over the gap beside it. It has not moved, so it lifts with the key that it pressed, while the
// board grows and once it has.
TEST(FlatZoom, AStillPenLiftsWithItsPenDownKeyWhileTheBoardGrows)
{
    for (const char* scale : { "1.0625", "2", "3" }) {
        for (const DWORD hold : { DWORD { 360 }, DWORD { 400 }, FULL_ZOOM }) {
            for (const int down : { 0, 14, 28 }) {
                SCOPED_TRACE(testing::Message() << "zoom_scale " << scale << ", held " << hold << " ms, "
                                                << down << " px down the key's edge");
                Handheld handheld;
                handheld.start(std::string("board_style flat_zoom\nsmart_zoom false\nzoom_scale ") + scale);
                const Widget& g = *handheld.form().key(handheld.index_of(u"g"));
                ASSERT_LT(down, g.size().y);
                handheld.hold(g.position() + IntPair { 0, down }, hold);
                EXPECT_EQ(handheld.typed(), "g");
            }
        }
    }
}

// Beside a shrunk board only its background is drawn, and there is no key.
TEST(FlatZoom, NoKeyLiesBesideAShrunkBoard)
{
    Handheld handheld;
    handheld.start("board_style flat_zoom\nsmart_zoom false\nzoom_scale 0.33");
    const IntPair pen = { 119, 43 };
    for (const auto& [place, expected] :
        { std::pair { IntPair { 118, 62 }, "<space>" }, std::pair { IntPair { 118, 63 }, "" } }) {
        handheld.press(pen);
        handheld.screen.advance(FULL_ZOOM);
        handheld.slide(place);
        handheld.lift();
        EXPECT_EQ(handheld.typed(), expected) << testing::PrintToString(place);
    }
}

TEST(FlatZoom, ItsOwnShiftOfTheBoardIsNoStroke)
{
    Handheld handheld(DENSE_PORTRAIT);
    handheld.start("board_style flat_zoom\nzooms_count_to_disable_delay 0");
    const IntPair top_of_key = { handheld.centre_of(u"g").x,
        handheld.form().key(handheld.index_of(u"g"))->position().y + 2 };
    for (const int travel : { 1, 160 }) {
        handheld.press(top_of_key);
        ASSERT_EQ(zoom(), 2.0);
        handheld.screen.advance(30);
        handheld.move(top_of_key + IntPair { travel, 0 });
        handheld.lift();
    }
    EXPECT_EQ(handheld.typed(), "g<space>");
}

// The screen as it should be, worked out from how it was before the zoom. Points are the board's.
class Scene : public Handheld {
public:
    explicit Scene(Display display)
        : Handheld(display)
        , display(display)
    {
        constexpr int TILE = 7;
        std::minstd_rand random;
        for (int y = 0; y < display.size.y; y += TILE) {
            for (int x = 0; x < display.size.x; x += TILE)
                screen.fill_desktop({ x, y, x + TILE, y + TILE }, static_cast<Pixel>(random() % COLOR_KEY));
        }
    }

    // Looks at the screen with the key pressed, but before there is a zoom.
    void press_and_remember(IntPair point)
    {
        press(point);
        remember();
    }

    void remember() { before = screen.pixels(); }

    Pixel plain(IntPair point) const
    {
        const IntPair at = board_position() + point;
        return before.at(at.y * display.size.x + at.x);
    }

    IntPair flat_strip() const
    {
        const int key = static_cast<int>(form().key_normal_size(0).y * 1.6);
        return { board().x, round_to_int(key * density() * 0.8333333333333333) };
    }

    Picture flat_zoom(IntPair stylus, double scale) const
    {
        const IntPair focus = form().focus();
        const IntPair strip = flat_strip();
        const Pixel bare = background();
        const IntPair shrunk_start = zoom() < 1.0 ? shrunk_board_start(stylus) : IntPair {};
        const auto unzoom = [=, this](IntPair point, Axis axis) {
            const double growth = zoom() - 1.0;
            const double exact =
                focus[axis] * growth + (focus[axis] - stylus[axis]) * (growth / (scale - 1.0));
            const int length = round_to_int(board()[axis] * zoom());
            const int shift = zoom() < 1.0 ? -shrunk_start[axis] : round_to_int(exact);
            const int enlarged = point[axis] + shift;
            return enlarged < 0 || enlarged >= length ? -1
                                                      : enlarged * (board()[axis] * 1024 / length) / 1024;
        };
        return [=, this](IntPair point) -> Pixel {
            const IntPair source = { unzoom(point, Axis::X), unzoom(point, Axis::Y) };
            const Pixel beneath = is_within(point, board()) ? bare : plain(point);
            const Pixel enlarged = is_within(source, board()) ? plain(source) : beneath;
            if (is_within(point + IntPair { 0, strip.y }, strip))
                return average(enlarged, plain(point));
            return is_within(point, board()) ? enlarged : plain(point);
        };
    }

    // Where a shrunk board begins, found from what is drawn. Each drawn pixel stands for at least one of the
    // board's, so the first drawn pixel of the first face along a line tells where the board's own first
    // pixel lies. Along the stylus's row, that is the first face of the pressed key's row.
    IntPair shrunk_board_start(IntPair stylus) const
    {
        const IntPair length = { round_to_int(board().x * zoom()), round_to_int(board().y * zoom()) };
        const IntPair step = { board().x * 1024 / length.x, board().y * 1024 / length.y };
        const Widget& pressed = *form().key_face(form().key_at(stylus));
        IntPair start;
        const int row = pressed.position().y + pressed.size().y / 2;
        start.x = first_drawn(Axis::X, stylus, first_face_start(Axis::X, row), step.x);
        const int column = (stylus.x - start.x) * step.x / 1024;
        start.y = first_drawn(Axis::Y, stylus, first_face_start(Axis::Y, column), step.y);
        return start;
    }

    // The least start along the axis of the faces that reach over `across` on the other one.
    int first_face_start(Axis axis, int across) const
    {
        const Axis other = axis == Axis::X ? Axis::Y : Axis::X;
        int first = std::numeric_limits<int>::max();
        for (int index = 0; index < KeyboardForm::KEY_COUNT; ++index) {
            const Widget* face = form().key_face(index);
            if (face && face->position()[other] <= across
                && across < face->position()[other] + face->size()[other])
                first = std::min(first, face->position()[axis]);
        }
        return first;
    }

    // The first pixel drawn of the board along the line through the point, where the first face starts at
    // `face_start` on the board. In the keyboard's window the board's background is that of the bare window,
    // so only the faces show; in the strip above it, where the screen is blended with itself beside the
    // board, the background shows too.
    int first_drawn(Axis axis, IntPair through, int face_start, int step) const
    {
        const std::vector<Pixel> pixels = screen.pixels();
        const Pixel bare = background();
        IntPair at = through;
        for (at[axis] = axis == Axis::Y ? -flat_strip().y : 0; at[axis] < board()[axis]; ++at[axis]) {
            const IntPair on_screen = board_position() + at;
            const Pixel pixel = pixels.at(on_screen.y * display.size.x + on_screen.x);
            if (at.y < 0 && pixel != average(plain(at), plain(at)))
                return at[axis];
            if (at.y >= 0 && pixel != bare)
                break;
        }
        int before_face = 0;
        while (before_face * step / 1024 < face_start)
            ++before_face;
        return at[axis] - before_face;
    }

    Picture glass_zoom(IntPair stylus, IntPair size, double radius = 50.0) const
    {
        const IntPair corner = { (board().x - size.x) / 2, -size.y };
        const Picture behind = [=, this](IntPair at) { return plain(corner + at); };
        const Picture source = [=, this](IntPair at) {
            const IntPair point = stylus - divide_point(size, 2.0) + at;
            return is_within(point, board()) ? plain(point) : COLOR_KEY;
        };
        return framed(corner, size, [=, this](IntPair at, Pixel canvas) {
            if (!is_within(stylus, board() + IntPair { 1, 1 }))
                return canvas;
            const Pixel image =
                at.y < size.y - 1 ? reference::lens_pixel(at, size, radius, source, behind) : 0;
            return average(canvas, image == COLOR_KEY ? behind(at) : image);
        });
    }

    Picture i_zoom(IntPair stylus, IntPair size, double radius = 50.0) const
    {
        const Pixel margin = background();
        const Picture source = [=, this](IntPair at) {
            const IntPair point = stylus - divide_point(size, 2.0) + at;
            return point.x >= 0 && point.x < board().x && point.y < board().y ? plain(point) : margin;
        };
        return framed(stylus - IntPair { size.x / 2, size.y }, size, [=](IntPair at, Pixel) -> Pixel {
            return at.y < size.y - 1 ? reference::lens_pixel(at, size, radius, source) : 0;
        });
    }

    testing::AssertionResult shows(const Picture& expected) const
    {
        const std::vector<Pixel> actual = screen.pixels();
        const IntPair origin = board_position();
        for (int y = 0; y < display.size.y; ++y) {
            for (int x = 0; x < display.size.x; ++x) {
                const IntPair point = IntPair { x, y } - origin;
                if (actual[y * display.size.x + x] != expected(point))
                    return testing::AssertionFailure() << "a wrong pixel at " << point.x << " " << point.y;
            }
        }
        return testing::AssertionSuccess();
    }

    // In board coordinates.
    std::pair<IntPair, IntPair> magnifier_place() const
    {
        RECT rect;
        GetWindowRect(keyboard_application->magnifier_window(), &rect);
        return { IntPair { rect.left, rect.top } - board_position(),
            { rect.right - rect.left, rect.bottom - rect.top } };
    }

    // Two corners, which lie on opposite sides of the lens's margin on both axes, and the middle.
    std::vector<IntPair> places() const { return { { 0, 0 }, board() - IntPair { 1, 1 }, centre_of(u"d") }; }

    IntPair board() const { return form().size(); }
    int density() const { return display.dpi / 96; }

private:
    Picture skin_picture(std::u16string_view node, IntPair size) const
    {
        const std::shared_ptr<HalSurface> surface = create_memory_surface(size.x, size.y);
        SurfaceRegion region = surface_region_of(surface.get());
        form().owner().get_picture(form().owner().find_node(node), u"src").draw(region, {}, size, CopyOp());
        return [=](IntPair at) { return surface->row(at.y)[at.x]; };
    }

    // The border of a lens, around whatever `glass` makes of the pixels inside it.
    Picture framed(IntPair corner, IntPair size, const std::function<Pixel(IntPair, Pixel)>& glass) const
    {
        const Picture border = skin_picture(u"GlassBorder", size);
        return [=, this](IntPair point) -> Pixel {
            const IntPair at = point - corner;
            if (!is_within(at, size))
                return plain(point);
            if (border(at) == COLOR_KEY)
                return plain(point) | MARK_BIT;
            if (border(at) & MARK_BIT)
                return average(border(at), plain(point)) | MARK_BIT;
            return glass(at, plain(point) & ~MARK_BIT);
        };
    }

    // The shipped background is of one colour.
    Pixel background() const { return skin_picture(u"background", board())({ 0, 0 }); }

    Display display;
    std::vector<Pixel> before;
};

struct Styles : testing::TestWithParam<Display>, Scene {
    Styles()
        : Scene(GetParam())
    {
    }

    void expect_no_trace_after_lifting()
    {
        // So far away that the smoothing cannot keep the stylus on a key, and long enough that it is no slip.
        screen.advance(70);
        move({ 0, 10000 });
        screen.advance(100);
        lift();
        EXPECT_FALSE(magnifier_visible());
        EXPECT_TRUE(screen.pixels() == idle);
    }

    void start_style(const std::string& settings)
    {
        start("smart_zoom false\nstroke_distance 99999 99999\nboard_style " + settings);
        idle = screen.pixels();
    }

    std::vector<Pixel> idle;
    IntPair lens_size = { 90 * density(), 90 * density() };
};

TEST_P(Styles, SimpleOnlyShowsTheKeyPressed)
{
    start_style("simple");
    press_and_remember(centre_of(u"g"));
    EXPECT_FALSE(screen.pixels() == idle);
    screen.advance(FULL_ZOOM);
    EXPECT_FALSE(magnifier_visible());
    EXPECT_TRUE(shows([&](IntPair point) { return plain(point); }));
    expect_no_trace_after_lifting();
}

TEST_P(Styles, FlatZoomEnlargesTheBoardIntoAStrip)
{
    start_style("flat_zoom");
    for (const IntPair place : places()) {
        press_and_remember(place);
        for (const DWORD wait : { 360, 160 }) {
            screen.advance(wait);
            EXPECT_TRUE(shows(flat_zoom(place, 2.0))) << testing::PrintToString(place) << " at " << zoom();
        }
        EXPECT_EQ(magnifier_place(), std::pair(IntPair { 0, -flat_strip().y }, flat_strip()));
        expect_no_trace_after_lifting();
    }
}

TEST_P(Styles, GlassZoomStandsAboveTheBoard)
{
    start_style("glass_zoom");
    for (const IntPair place : places()) {
        press_and_remember(place);
        screen.advance(FULL_ZOOM);
        EXPECT_TRUE(shows(glass_zoom(place, lens_size))) << testing::PrintToString(place);
        EXPECT_EQ(
            magnifier_place(), std::pair(IntPair { (board().x - lens_size.x) / 2, -lens_size.y }, lens_size));
        expect_no_trace_after_lifting();
    }
}

TEST_P(Styles, IZoomFloatsAboveTheStylus)
{
    start_style("i_zoom");
    for (const IntPair place : places()) {
        press_and_remember(place);
        screen.advance(FULL_ZOOM);
        EXPECT_TRUE(shows(i_zoom(place, lens_size))) << testing::PrintToString(place);
        EXPECT_EQ(
            magnifier_place(), std::pair(IntPair { 0, -lens_size.y }, IntPair { board().x, lens_size.y }));
        expect_no_trace_after_lifting();
    }
}

INSTANTIATE_TEST_SUITE_P(
    , Styles, testing::Values(PORTRAIT, LANDSCAPE, DENSE_PORTRAIT, DENSE_LANDSCAPE), [](const auto& info) {
        return std::to_string(info.param.size.x) + "x" + std::to_string(info.param.size.y);
    });

struct Lenses : testing::Test, Scene {
    Lenses()
        : Scene(PORTRAIT)
    {
    }

    static constexpr IntPair SIZE = { 90, 90 };
};

TEST_F(Lenses, TheFloatingLensLeavesNoTrail)
{
    start("board_style i_zoom");
    const IntPair middle = centre_of(u"g");
    press_and_remember(middle);
    screen.advance(FULL_ZOOM);
    slide(centre_of(u"@"));
    slide(middle);
    const IntPair smoothed = form().focus() - form().focus_offset();
    EXPECT_TRUE(shows(i_zoom(smoothed, SIZE)));
}

TEST_F(Lenses, OffTheBoardTheGlassIsEmptyAndTheFloatingLensStopsAtTheEdge)
{
    for (const IntPair away : { IntPair { -50, -50 }, IntPair { 500, 500 } }) {
        start("board_style glass_zoom");
        remember();
        press(centre_of(u"g"));
        screen.advance(FULL_ZOOM);
        slide(away);
        EXPECT_TRUE(shows(glass_zoom(away, SIZE)));

        write_settings("board_style i_zoom");
        show();
        screen.advance(200);
        EXPECT_TRUE(shows(i_zoom(away.x < 0 ? IntPair {} : board(), SIZE)));
    }
}

// A radius of 0 shows the colour under the lens's centre, and a negative one the patch turned about.
TEST_F(Lenses, ARadiusOfZeroOrLessIsTakenAsItIs)
{
    for (const double radius : { 0.0, -50.0 }) {
        for (const bool glass : { true, false }) {
            start(std::string("board_style ") + (glass ? "glass_zoom" : "i_zoom") + "\nglass_radius "
                + std::to_string(radius));
            const IntPair place = centre_of(u"d");
            press_and_remember(place);
            screen.advance(FULL_ZOOM);
            EXPECT_TRUE(shows(glass ? glass_zoom(place, SIZE, radius) : i_zoom(place, SIZE, radius)))
                << radius << (glass ? " glass_zoom" : " i_zoom");
            lift();
        }
    }
}

TEST_F(Lenses, ChangedSettingsHoldEvenInTheMiddleOfAPress)
{
    start("board_style flat_zoom");
    const IntPair place = centre_of(u"d");
    press_and_remember(place);
    screen.advance(FULL_ZOOM);
    const auto change_to = [&](const std::string& settings) {
        write_settings(settings);
        show();
        screen.advance(40);
    };

    // The last is higher than the board.
    for (const IntPair size : { IntPair { 40, 90 }, IntPair { 90, 40 }, IntPair { 200, 170 } }) {
        const std::string line = "glass_zoom_window_size " + testing::PrintToString(size);
        change_to(line + "\nboard_style glass_zoom");
        EXPECT_TRUE(shows(glass_zoom(place, size))) << line;
        change_to(line + "\nboard_style i_zoom");
        EXPECT_TRUE(shows(i_zoom(place, size))) << line;
    }
    change_to("board_style flat_zoom\nzoom_scale 3");
    EXPECT_TRUE(shows(flat_zoom(place, 3.0)));
    change_to("board_style flat_zoom\nzoom_scale 1.0625");
    EXPECT_TRUE(shows(flat_zoom(place, 1.0625))) << "with the lower edge bare";
    change_to("board_style flat_zoom\nzoom_scale 0.5");
    EXPECT_TRUE(shows(flat_zoom(place, 0.5))) << "with the board shrunk";
    change_to("board_style simple");
    EXPECT_TRUE(shows([&](IntPair point) { return plain(point); }));
    lift();
    EXPECT_EQ(typed(), "d");
}

// Slides from where the stylus is to the point as a mouse does, rests and lifts, and answers what was typed.
std::string slide_and_lift(Handheld& handheld, IntPair to, int steps)
{
    handheld.move_in_steps(to, steps, 20);
    handheld.screen.advance(300);
    handheld.lift();
    return handheld.typed();
}

const Display SCREENS[] = { PORTRAIT, LANDSCAPE, DENSE_PORTRAIT, DENSE_LANDSCAPE };

// Left of and above a shrunk board, as right of and below it, only its background is drawn, and there is
// no key. The board's first pixel is still on it.
TEST(BesideTheBoard, NoKeyLiesLeftOfOrAboveAShrunkBoard)
{
    struct Case {
        const char16_t* key;
        Axis axis;
    };
    for (const Display display : SCREENS) {
        for (const char* scale : { "0.5", "0.75", "0.062500" }) {
            for (const Case row :
                { Case { u"a", Axis::X }, Case { u"@", Axis::X }, Case { u"t", Axis::Y } }) {
                for (const int beside : { 0, -1 }) {
                    SCOPED_TRACE(testing::Message()
                        << display.size.x << " x " << display.size.y << ", zoom_scale " << scale << ", from "
                        << platform::to_utf8(row.key) << ", " << beside << " px from the edge");
                    Scene scene(display);
                    scene.start(std::string("board_style flat_zoom\nsmart_zoom false\nzoom_scale ") + scale);
                    const IntPair from = scene.centre_of(row.key);
                    scene.press_and_remember(from);
                    scene.screen.advance(FULL_ZOOM);
                    ASSERT_LT(zoom(), 1.0);
                    IntPair to = from;
                    to[row.axis] = scene.shrunk_board_start(from)[row.axis] + beside;
                    // On the board's edge, the key there, if a function key does not lie there.
                    IntPair edge = from;
                    edge[row.axis] = 0;
                    const int key_at_edge = scene.form().key_at(edge);
                    const std::string typed = slide_and_lift(scene, to, 4);
                    if (beside < 0 || key_at_edge == KeyboardForm::NO_KEY) {
                        EXPECT_EQ(typed, "") << "at " << to.x << " " << to.y;
                    } else if (key_at_edge < KeyboardForm::CHARACTER_KEYS) {
                        EXPECT_EQ(typed, platform::to_utf8(scene.form().key(key_at_edge)->text()))
                            << "at " << to.x << " " << to.y;
                    }
                }
            }
        }
    }
}

// The enlarged board goes on below the keyboard's window and above the magnifier's strip, but none of it is
// drawn there.
TEST(BesideTheBoard, NoKeyLiesBelowOrAboveAnEnlargedBoard)
{
    for (const Display display : { PORTRAIT, LANDSCAPE }) {
        for (const char* scale : { "2", "3" }) {
            for (const char16_t* key : { u"d", u"x", u"m", u"t" }) {
                for (const bool below : { true, false }) {
                    SCOPED_TRACE(testing::Message()
                        << display.size.x << " x " << display.size.y << ", zoom_scale " << scale << ", from "
                        << platform::to_utf8(key) << (below ? " onto the bar below" : " above the strip"));
                    Handheld handheld(display);
                    handheld.start(
                        std::string("board_style flat_zoom\nsmart_zoom false\nzoom_scale ") + scale);
                    const IntPair from = handheld.centre_of(key);
                    const int a = handheld.index_of(u"a");
                    handheld.press(from);
                    handheld.screen.advance(900);
                    RECT strip;
                    GetWindowRect(keyboard_application->magnifier_window(), &strip);
                    const int above = strip.top - strip.bottom - 20;
                    const IntPair to = { from.x, below ? handheld.form().size().y + 13 : above };
                    EXPECT_EQ(slide_and_lift(handheld, to, 10), "");
                    handheld.tap(handheld.centre_of(a));
                    EXPECT_EQ(handheld.typed(), "a") << "a layer or Ctrl was switched on";
                }
            }
        }
    }
}

// The strip above the keyboard shows the enlarged board, and what it shows of a key is that key.
TEST(BesideTheBoard, TheStripAboveTheKeyboardHoldsTheEnlargedKeys)
{
    for (const Display display : SCREENS) {
        SCOPED_TRACE(testing::Message() << display.size.x << " x " << display.size.y);
        Handheld handheld(display);
        handheld.start("board_style flat_zoom\nsmart_zoom false\nzoom_scale 2");
        const IntPair from = handheld.centre_of(u"t");
        handheld.press(from);
        handheld.screen.advance(FULL_ZOOM);
        ASSERT_TRUE(Handheld::magnifier_visible());
        // The top of the enlarged face lies about as far above the pen as the focus lies below the face's
        // top.
        const Widget& face = *handheld.form().key_face(handheld.index_of(u"t"));
        const IntPair in_strip = { from.x, from.y - (handheld.form().focus().y - face.position().y) };
        ASSERT_LT(in_strip.y, 0);
        EXPECT_EQ(slide_and_lift(handheld, in_strip, 4), "t");
    }
}

}

}
