/*
 * Loads the default skin into widgets and reads from them where the keys lie and how a menu looks.
 * The constructor lays out the board once, and the key look-ups rely on that layout. For a picture
 * this object is both host and listener of a Menu: on_menu() hands over the wanted items, and
 * fit_container() gives the menu the whole screen.
 */
#include "end_to_end/skin_model.h"

#include "core/product.h"
#include "core/text.h"
#include "ui/menu.h"
#include "ui/vlist_widget.h"
#include "ui/widget_factory.h"

#include <stdexcept>

namespace tarvesk::test {

namespace {

constexpr std::size_t KEYS_IN_A_ROW = 11;
constexpr const char16_t* ROWS[] = { u"first", u"second", u"third" };

constexpr int FRAMES_TO_REST = 30;
constexpr double FRAME_SECONDS = 0.1;

POINT centre_of(const Widget& widget)
{
    return { widget.position().x + widget.size().x / 2, widget.position().y + widget.size().y / 2 };
}

}

bool MenuPicture::is_shown_by(const std::vector<std::uint16_t>& screen) const
{
    // With both ends given, std::equal compares the lengths too, so a screen of another size does
    // not match. A pixel without a value matches whatever is shown.
    return std::equal(pixels.begin(), pixels.end(), screen.begin(), screen.end(),
        [](std::optional<std::uint16_t> wanted, std::uint16_t shown) { return !wanted || wanted == shown; });
}

SkinModel::SkinModel(SIZE screen_size, int dpi)
    : screen_size { screen_size.cx, screen_size.cy }
    , screen(screen_size.cx, screen_size.cy, dpi)
{
    // A square screen counts as portrait.
    const char16_t* node = screen_size.cx > screen_size.cy ? u"normal_landscape" : u"normal_portrait";
    if (!skin.load_skin(install_path(u"skins/bin/default.skin"), get_screen_info())
        || !board.reload(skin, node))
        throw std::runtime_error("the device has no usable skin");
    board.lay_out({}, board.design_size());
}

POINT SkinModel::character_key(std::size_t index) const
{
    // The index must stay below 33, three rows of eleven. Index 14 is in row 14 / 11 = 1,
    // "second", at place 14 % 11 = 3.
    const Widget& row = find_required(board, ROWS[index / KEYS_IN_A_ROW]);
    return centre_of(find_required(row, make_text(static_cast<int>(index % KEYS_IN_A_ROW))));
}

POINT SkinModel::function_key(std::u16string_view name) const
{
    return centre_of(find_required(board, name));
}

MenuPicture SkinModel::picture_of(const std::vector<MenuItem>& items, std::u16string_view language)
{
    skin.load(install_path(make_text(language, u".lng")));
    menu_items = items;
    Menu menu(skin, *this, u"Menu", u"MenuElement");
    menu.open(u"MainMenu", {}, true);
    // Thirty ticks of 0.1 seconds take the menu's animation three seconds on, without any real
    // waiting.
    for (int frame = 0; frame < FRAMES_TO_REST; ++frame) {
        fit_container(menu);
        menu.tick(FRAME_SECONDS);
    }

    MenuPicture picture;
    const std::vector<std::uint16_t> over_black = draw_over(menu, { 0, 0, 0, 255 });
    const std::vector<std::uint16_t> over_white = draw_over(menu, { 255, 255, 255, 255 });
    // A pixel that comes out alike over black and over white does not depend on the background and
    // is kept. The others get no value.
    for (std::size_t i = 0; i < over_black.size(); ++i)
        picture.pixels.push_back(
            over_black[i] == over_white[i] ? std::optional(over_black[i]) : std::nullopt);

    const auto& list = find_required<VListWidget>(menu, u"vlist");
    // The entries stand one below the other from the scrolled top of the list. With a top of 100
    // and heights of 40, their centres are at 120 and 160.
    int top = list.position().y + round_to_int(list.offset());
    for (const auto& entry : list.items()) {
        picture.entry_centres.push_back({ centre_of(list).x, top + entry->size().y / 2 });
        top += entry->size().y;
    }
    return picture;
}

void SkinModel::on_menu(Menu&, const std::u16string&, std::u16string&, std::vector<MenuItem>& items)
{
    items = menu_items;
}

std::vector<std::uint16_t> SkinModel::draw_over(RootWidget& root, Rgba background) const
{
    RenderSurface canvas(screen_size);
    fill_rect(canvas, {}, screen_size, background);
    root.draw(canvas, {});
    std::vector<std::uint16_t> pixels;
    for (int y = 0; y < screen_size.y; ++y)
        pixels.insert(pixels.end(), canvas.surface()->row(y), canvas.surface()->row(y) + screen_size.x);
    return pixels;
}

}
