/*
 * Loads skins and answers look-ups in the loaded file by resolving its byte offsets in place. A
 * name leads down a search tree to a node, and a key then leads by binary search to a record in
 * the node's array for that type. Integers, points and colours are read from the record itself,
 * while fonts, strings and pictures are indexes into vectors filled at load time. Offsets and
 * indexes are used unchecked, because find_flaw has examined the file before header is set.
 */
#include "skin/properties.h"

#include "core/log.h"
#include "skin/properties_impl.h"
#include "skin/skin_records.h"

#include <utility>

namespace tarvesk {

namespace {

// Orders by code units, as the file is sorted. It reads no more of the stored text than the key is long.
int compare_key(std::u16string_view key, const char16_t* stored)
{
    for (const char16_t unit : key) {
        // Without this test a key that contains a zero would match the terminator and run on past
        // the stored text.
        if (*stored == u'\0')
            return 1;
        if (unit != *stored)
            return unit - *stored;
        ++stored;
    }
    return *stored == u'\0' ? 0 : -1;
}

}

bool Properties::load_skin(std::u16string_view path, const ScreenInfo& screen)
{
    get_log() << "Properties::load_skin 1\n";
    // After the swap this local object holds the old skin and destroys it on return, so pointers
    // handed out earlier die there.
    PropertiesImpl loaded(path, screen);
    get_log() << "Properties::load_skin 2\n";
    if (!loaded.is_loaded())
        return false;
    get_log() << "Properties::load_skin 3\n";
    swap_skin(loaded);
    return true;
}

void Properties::swap_skin(Properties& other)
{
    // Since header points into data, the two must change hands together; scale_shift must go with
    // the pictures and fonts made for it.
    std::swap(data, other.data);
    std::swap(header, other.header);
    std::swap(pictures, other.pictures);
    std::swap(fonts, other.fonts);
    std::swap(strings, other.strings);
    std::swap(scale_shift, other.scale_shift);
}

const SkinNode* Properties::find_node(std::u16string_view name) const
{
    // Without a skin the walk starts at NO_NODE and ends at once. Otherwise it ends because a tree
    // that reaches an offset twice was refused at load.
    for (int offset = header ? header->root : NO_NODE; offset != NO_NODE;) {
        const auto* named = reinterpret_cast<const TreeNode*>(data_at(offset));
        const int order = compare_key(name, text_at(named->name));
        if (order == 0)
            return &named->body;
        offset = order < 0 ? named->left : named->right;
    }
    return nullptr;
}

const std::byte* Properties::data_at(int offset) const
{
    return reinterpret_cast<const std::byte*>(&data.bytes()[offset]);
}

const SkinNode* Properties::node_at(int offset) const
{
    return reinterpret_cast<const SkinNode*>(data_at(offset));
}

const char16_t* Properties::text_at(int offset) const
{
    return reinterpret_cast<const char16_t*>(data_at(offset));
}

template<typename Record>
const Record* Properties::find_record(const SkinNode* node, std::u16string_view key) const
{
    std::span<const Record> records = node ? records_of<Record>(*node) : std::span<const Record>();
    while (!records.empty()) {
        // Of five records the middle is 2: a smaller key leaves 0 and 1, a greater one 3 and 4.
        // The middle itself drops out, so the span shrinks each time.
        const size_t middle = records.size() / 2;
        const int order = compare_key(key, text_at(records[middle].key));
        if (order == 0)
            return &records[middle];
        records = order < 0 ? records.first(middle) : records.subspan(middle + 1);
    }
    return nullptr;
}

IntPair Properties::scaled(int x, int y) const
{
    return { x << scale_shift, y << scale_shift };
}

int Properties::get_int(const SkinNode* node, std::u16string_view key, int fallback) const
{
    const auto* record = find_record<IntegerNode>(node, key);
    return record ? record->value : fallback;
}

const FontHandle* Properties::get_font(
    const SkinNode* node, std::u16string_view key, const FontHandle* fallback) const
{
    const auto* record = find_record<FontNode>(node, key);
    return record ? &fonts[record->index] : fallback;
}

IntPair Properties::get_point(const SkinNode* node, std::u16string_view key, IntPair fallback) const
{
    const auto* record = find_record<PointNode>(node, key);
    return record ? scaled(record->x, record->y) : fallback;
}

const std::u16string& Properties::get_string(
    const SkinNode* node, std::u16string_view key, const std::u16string& fallback) const
{
    const auto* record = find_record<StringNode>(node, key);
    // The result may refer to the fallback itself, so the fallback must outlive its use.
    return record ? strings[record->index] : fallback;
}

PictureValue Properties::get_picture(
    const SkinNode* node, std::u16string_view key, const PictureValue& fallback) const
{
    const auto* record = find_record<PictureNode>(node, key);
    if (!record)
        return fallback;
    const auto corner = [&](int i) { return scaled(record->corners[i].x, record->corners[i].y); };
    const NineSlice slice = { corner(0), corner(1), corner(2), corner(3), scale_shift, record->flag != 0 };
    return { slice, pictures[record->index].image };
}

Rgba Properties::get_color(const SkinNode* node, std::u16string_view key, Rgba fallback) const
{
    const auto* record = find_record<ColorNode>(node, key);
    return record ? Rgba { record->red, record->green, record->blue } : fallback;
}

}
