#include "skin_compiler/skin_writer.h"

#include "common/byte_writer.h"
#include "skin/skin_check.h"
#include "skin/skin_format.h"

#include <cstddef>
#include <span>

namespace tarvesk::tools {

namespace {

constexpr std::size_t OFFSET_SIZE = sizeof(std::int32_t);
constexpr std::size_t MAX_SHORT_OFFSET = 0xFFFF;

// What the records' indexes can reach.
constexpr std::size_t MAX_PICTURES = 0x100;
constexpr std::size_t MAX_STRINGS = 0x10000;

void put_terminated(ByteWriter& out, std::u16string_view text)
{
    out.put_text(text);
    out.put16(0);
}

// One group of the string table. Each text is stored once.
class TextGroup {
public:
    TextGroup(const char* contents, std::size_t capacity)
        : contents(contents)
        , capacity(capacity)
    {
    }

    std::size_t index_of(const std::u16string& text, const Location& where)
    {
        const auto [entry, is_new] = indexes.emplace(text, indexes.size());
        if (count() > capacity)
            throw BuildError(where, "a skin holds at most " + std::to_string(capacity) + " " + contents);
        if (is_new)
            put_terminated(texts, text);
        return entry->second;
    }

    std::size_t count() const { return indexes.size(); }
    const std::string& bytes() const { return texts.bytes(); }

private:
    const char* contents;
    std::size_t capacity;
    std::map<std::u16string, std::size_t> indexes;
    ByteWriter texts;
};

class SkinWriter {
public:
    std::string encode(const SkinTree& tree)
    {
        file.put_text({ SKIN_MAGIC.data(), SKIN_MAGIC.size() });
        file.put_zeros(sizeof(SkinHeader) - file.size());

        // Records address their keys with 16 bits, so the keys come before everything else.
        std::vector<const SkinTree::value_type*> named;
        for (const auto& entry : tree) {
            put_keys(entry.second);
            named.push_back(&entry);
        }
        file.patch32(offsetof(SkinHeader, root), put_search_tree(named));

        file.patch32(offsetof(SkinHeader, picture_count), pictures.count());
        file.patch32(offsetof(SkinHeader, font_count), fonts.count());
        file.patch32(offsetof(SkinHeader, string_table), file.size());
        file.patch32(offsetof(SkinHeader, string_count), strings.count());
        for (const TextGroup* group : { &pictures, &fonts, &strings })
            file.put_bytes(group->bytes());
        return file.bytes();
    }

private:
    void put_keys(const SkinTreeNode& node)
    {
        for (const auto& [key, value] : node.values) {
            if (!key_offsets.emplace(key, file.size()).second)
                continue;
            put_terminated(file, key);
            if (file.size() > MAX_SHORT_OFFSET + 1)
                throw BuildError(value.where, "the names of the skin's keys take more than 64 KiB");
        }
        for (const SkinTreeNode& child : node.children)
            put_keys(child);
    }

    std::size_t put_search_tree(std::span<const SkinTree::value_type* const> named)
    {
        if (named.empty())
            return NO_NODE;
        const std::size_t middle = named.size() / 2;
        const std::size_t left = put_search_tree(named.first(middle));
        const std::size_t right = put_search_tree(named.subspan(middle + 1));
        const std::size_t name = file.size();
        put_terminated(file, named[middle]->first);

        file.align4();
        const std::size_t offset = file.size();
        file.put32(left);
        file.put32(right);
        file.put32(name);
        put_node(named[middle]->second);
        return offset;
    }

    void put_node(const SkinTreeNode& node)
    {
        std::array<ByteWriter, std::variant_size_v<SkinValue::Data>> arrays;
        for (const auto& entry : node.values) {
            const SkinValue& value = entry.second;
            ByteWriter& array = arrays[value.data.index()];
            array.put16(key_offsets.at(entry.first));
            std::visit([&](const auto& data) { put_record(array, data, value.where); }, value.data);
        }

        std::size_t boundary = sizeof(SkinNode) + OFFSET_SIZE * node.children.size();
        file.put16(boundary);
        for (const ByteWriter& array : arrays)
            file.put16(boundary += array.size());
        if (boundary > MAX_SHORT_OFFSET)
            throw BuildError(node.where, "the node's values and list of children take more than 64 KiB");
        file.put16(node.children.size());

        std::size_t child_field = file.size();
        file.put_zeros(OFFSET_SIZE * node.children.size());
        for (const ByteWriter& array : arrays)
            file.put_bytes(array.bytes());
        for (const SkinTreeNode& child : node.children) {
            file.patch32(child_field, file.size());
            child_field += OFFSET_SIZE;
            put_node(child);
        }
    }

    // Each of these completes a record after its key. Every record is a multiple of four bytes long.
    static void put_record(ByteWriter& out, int number, const Location&)
    {
        out.align4();
        out.put32(number);
    }

    void put_record(ByteWriter& out, const SkinFont& font, const Location& where)
    {
        out.align4();
        out.put32(fonts.index_of(font.description, where));
    }

    static void put_record(ByteWriter& out, SkinPoint point, const Location&)
    {
        out.align4();
        out.put16(point.x);
        out.put16(point.y);
    }

    void put_record(ByteWriter& out, const std::u16string& text, const Location& where)
    {
        out.put16(strings.index_of(text, where));
    }

    void put_record(ByteWriter& out, const SkinPicture& picture, const Location& where)
    {
        for (const SkinPoint corner : picture.corners) {
            out.put16(corner.x);
            out.put16(corner.y);
        }
        out.put8(pictures.index_of(picture.bitmap, where));
        out.put8(picture.flag);
    }

    static void put_record(ByteWriter& out, SkinColor color, const Location&)
    {
        out.align4();
        out.put8(color.red);
        out.put8(color.green);
        out.put8(color.blue);
        out.align4();
    }

    ByteWriter file;
    std::map<std::u16string, std::size_t> key_offsets;
    TextGroup pictures { "pictures", MAX_PICTURES };
    TextGroup fonts { "fonts", MAX_SKIN_FONTS };
    TextGroup strings { "different strings", MAX_STRINGS };
};

}

std::string encode_skin(const SkinTree& tree)
{
    return SkinWriter().encode(tree);
}

}
