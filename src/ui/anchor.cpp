/*
 * Computes, along one axis, how large an anchored item becomes, where it starts and how much room
 * it asks for. An anchor held to one side counts only that side's border. The modes without size
 * take the preferred size even beyond the room, and ask for none.
 */
#include "ui/anchor.h"

#include <algorithm>

namespace tarvesk {

namespace {

using enum AnchorMode;

constexpr std::pair<std::u16string_view, AnchorMode> MODE_NAMES[] = {
    { u"MIN_SIDE", MIN_SIDE },
    { u"BOTH_SIDE", BOTH_SIDE },
    { u"MAX_SIDE", MAX_SIDE },
    { u"RATIO", RATIO },
    { u"CENTER", CENTER },
    { u"MIN_SIDE_NO_SIZE", MIN_SIDE_NO_SIZE },
    { u"MAX_SIDE_NO_SIZE", MAX_SIDE_NO_SIZE },
};

bool holds_to_min_side(AnchorMode mode)
{
    return mode == MIN_SIDE || mode == MIN_SIDE_NO_SIZE;
}

bool holds_to_max_side(AnchorMode mode)
{
    return mode == MAX_SIDE || mode == MAX_SIDE_NO_SIZE;
}

bool ignores_room(AnchorMode mode)
{
    return mode == MIN_SIDE_NO_SIZE || mode == MAX_SIDE_NO_SIZE;
}

}

AnchorMode parse_anchor_mode(std::u16string_view name)
{
    for (const auto& [mode_name, mode] : MODE_NAMES) {
        if (name == mode_name)
            return mode;
    }
    // An unknown name is no error and stretches the item.
    return BOTH_SIDE;
}

int anchored_border(const Anchor& anchor)
{
    return (holds_to_max_side(anchor.mode) ? 0 : anchor.border_min)
        + (holds_to_min_side(anchor.mode) ? 0 : anchor.border_max);
}

int anchored_size(const Anchor& anchor, int preferred, int room)
{
    const int available = ignores_room(anchor.mode) ? preferred : room - anchored_border(anchor);
    // In a room of 100 with borders 10 and 20, BOTH_SIDE gives 70 and CENTER at most that.
    return std::max(0, anchor.mode == BOTH_SIDE ? available : std::min(preferred, available));
}

int anchored_offset(const Anchor& anchor, int size, int room)
{
    if (holds_to_max_side(anchor.mode))
        return std::max(0, room - size - anchor.border_max);
    // With room 100, borders 10 and 20 and size 30, the offset is 10 + (70 / 2 - 15) = 30.
    if (anchor.mode == CENTER)
        return anchor.border_min + std::max(0, (room - anchored_border(anchor)) / 2 - size / 2);
    return anchor.border_min;
}

int anchored_need(const Anchor& anchor, int size)
{
    return ignores_room(anchor.mode) ? 0 : size + anchored_border(anchor);
}

}
