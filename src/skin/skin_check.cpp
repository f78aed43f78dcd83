/*
 * Walks a skin file along the offsets that later look-ups will follow, and stops at the first
 * flaw. The header and string table come first, since the indexes in records are measured against
 * the header's counts; then each named node is checked together with its children. Records are
 * reached through array_at, which tests range and alignment before it forms a pointer. A failed
 * require throws a Flaw up through the recursion, and find_flaw turns it into the returned
 * message. Remembered extents and a budget of steps bound the work when nodes are shared or
 * overlap.
 */
#include "skin/skin_check.h"

#include "skin/skin_records.h"

#include <algorithm>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace tarvesk {

namespace {

// The pointer outlives the exception as the answer of find_flaw, so it must point to lasting text
// such as a literal.
struct Flaw {
    const char* description;
};

void require(bool condition, const char* description)
{
    if (!condition)
        throw Flaw { description };
}

// The size of the widget tree that a node gives rise to.
struct Extent {
    int nodes = 1;
    int depth = 1;
};

class SkinCheck {
public:
    // terminated_units is the index after the last zero: 3 for the units a, b, 0, c. Without a
    // zero, rfind answers npos and adding 1 wraps to 0, so every text is refused.
    explicit SkinCheck(std::span<const std::uint8_t> file)
        : file(file)
        , units(reinterpret_cast<const char16_t*>(file.data()), file.size() / sizeof(char16_t))
        , terminated_units(units.rfind(u'\0') + 1)
        , steps_left(std::ssize(file) + SPARE_STEPS)
    {
    }

    void check_file()
    {
        require(file.size() >= sizeof(SkinHeader) && header().magic == SKIN_MAGIC, "it is not a skin");
        check_string_table();
        check_named_nodes();
    }

private:
    // A file has fewer records and children than bytes, unless its nodes overlap.
    static constexpr int SPARE_STEPS = 1 << 20;

    template<typename Record>
    std::span<const Record> array_at(std::int64_t offset, int count) const
    {
        if (count == 0)
            return {};
        // The sum is 64 bits wide, so a large count cannot overflow it. In a file of 100 bytes,
        // one 8-byte record at 96 would end at 104 and is refused.
        require(offset >= 0 && offset + count * std::int64_t { sizeof(Record) } <= std::ssize(file),
            "an offset leads out of the file");
        require(offset % alignof(Record) == 0, "an offset is not aligned");
        return { reinterpret_cast<const Record*>(&file[offset]), static_cast<size_t>(count) };
    }

    template<typename Record>
    const Record& record_at(std::int64_t offset) const
    {
        return array_at<Record>(offset, 1).front();
    }

    const SkinHeader& header() const { return record_at<SkinHeader>(0); }

    std::u16string_view::size_type check_text(std::int64_t offset) const
    {
        const size_t index = &record_at<char16_t>(offset) - units.data();
        require(index < terminated_units, "a text has no end");
        return index;
    }

    void check_string_table() const
    {
        const auto check_count = [](int count, int limit) {
            require(count >= 0 && count <= limit, "a count is negative or too large");
            return count;
        };
        const int count = check_count(header().picture_count, MAX_SKIN_PICTURES)
            + check_count(header().font_count, MAX_SKIN_FONTS)
            + check_count(header().string_count, MAX_SKIN_STRINGS);
        std::int64_t offset = header().string_table;
        // The search meets a zero each time, because check_text has just proved one. The offset
        // after the last text is left unchecked, as the table may end the file.
        for (int i = 0; i < count; ++i)
            offset =
                static_cast<std::int64_t>((units.find(u'\0', check_text(offset)) + 1) * sizeof(char16_t));
    }

    // The search tree need not be balanced, so this does not recurse.
    void check_named_nodes()
    {
        std::unordered_set<int> seen;
        std::vector<int> waiting = { header().root };
        while (!waiting.empty()) {
            const int offset = waiting.back();
            waiting.pop_back();
            if (offset == NO_NODE)
                continue;
            // An offset met twice means a loop or a shared branch, and find_node could walk a loop
            // forever.
            require(seen.insert(offset).second, "the named nodes do not form a tree");
            const TreeNode& named = record_at<TreeNode>(offset);
            check_text(named.name);
            check_node(offset + int { offsetof(TreeNode, body) }, 1);
            waiting.insert(waiting.end(), { named.left, named.right });
        }
    }

    // A node that contains itself shows as one that is nested too deeply.
    Extent check_node(int offset, int level)
    {
        const auto known = checked.find(offset);
        const int depth = known == checked.end() ? 1 : known->second.depth;
        // At level 100 a known node of depth 29 just fits, as 99 + 29 = 128. A node on a circle is
        // never finished and so never known, and level 129 trips the limit with 128 + 1.
        require(level - 1 + depth <= MAX_NODE_DEPTH, "nodes are nested too deeply, or in a circle");
        if (known != checked.end())
            return known->second;

        const SkinNode& node = record_at<SkinNode>(offset);
        check_values(offset, node);
        spend(node.child_count);
        Extent extent;
        for (const int child : array_at<std::int32_t>(offset + int { sizeof(SkinNode) }, node.child_count)) {
            const Extent below = check_node(child, level + 1);
            // Two leaves give their parent 3 nodes and depth 2. A shared child is walked once but
            // counted at each use.
            extent = { extent.nodes + below.nodes, std::max(extent.depth, below.depth + 1) };
            require(extent.nodes <= MAX_NODES_IN_TREE, "a node has too many descendants");
        }
        return checked[offset] = extent;
    }

    void check_values(int offset, const SkinNode& node)
    {
        checked_array<IntegerNode>(offset, node);
        check_indexes(checked_array<FontNode>(offset, node), header().font_count);
        checked_array<PointNode>(offset, node);
        check_indexes(checked_array<StringNode>(offset, node), header().string_count);
        check_indexes(checked_array<PictureNode>(offset, node), header().picture_count);
        checked_array<ColorNode>(offset, node);
    }

    template<typename Record>
    std::span<const Record> checked_array(int node_offset, const SkinNode& node)
    {
        const ArrayBounds bounds = array_bounds<Record>(node);
        // Otherwise record_count could turn negative, and array_at would make a huge span of it.
        require(bounds.begin <= bounds.end, "an array ends before it begins");
        const auto records = array_at<Record>(node_offset + bounds.begin, record_count<Record>(node));
        // Paid before the walk, so that many nodes claiming the same bytes cannot make it long.
        spend(std::ssize(records));
        for (const Record& record : records)
            check_text(record.key);
        return records;
    }

    template<typename Record>
    static void check_indexes(std::span<const Record> records, int count)
    {
        for (const Record& record : records) {
            const int index = record.index;
            require(index >= 0 && index < count, "an index is out of range");
        }
    }

    void spend(std::int64_t steps)
    {
        steps_left -= steps;
        require(steps_left >= 0, "too many nodes overlap");
    }

    std::span<const std::uint8_t> file;
    std::u16string_view units;
    size_t terminated_units; // A text that starts among these has a terminator.
    std::int64_t steps_left;
    std::unordered_map<int, Extent> checked;
};

}

const char* find_flaw(std::span<const std::uint8_t> file)
{
    try {
        SkinCheck(file).check_file();
        return nullptr;
    } catch (const Flaw& flaw) {
        return flaw.description;
    }
}

}
