#include "platform/memory_screen.h"
#include "skin/properties.h"
#include "skin/skin_check.h"
#include "skin/skin_listener.h"
#include "support/bitmap_bytes.h"
#include "support/test_device.h"

#include <gmock/gmock.h>

#include <climits>
#include <cstdlib>
#include <new>

namespace {

// Counts the allocations of this program while a test looks.
bool counting_allocations = false;
int allocations = 0;

}

void* operator new(std::size_t size)
{
    if (counting_allocations)
        ++allocations;
    if (void* block = std::malloc(size == 0 ? 1 : size))
        return block;
    throw std::bad_alloc();
}

void operator delete(void* block) noexcept
{
    std::free(block);
}

void operator delete(void* block, std::size_t) noexcept
{
    std::free(block);
}

namespace tarvesk::test {
namespace {

using testing::HasSubstr;

std::string shorts(std::initializer_list<std::int64_t> numbers)
{
    return little_endian(2, numbers);
}

std::string longs(std::initializer_list<std::int64_t> numbers)
{
    return little_endian(4, numbers);
}

std::string text(std::u16string_view characters)
{
    std::string bytes;
    for (const char16_t character : characters)
        bytes += shorts({ character });
    return bytes + shorts({ 0 });
}

std::string header(int root, int pictures, int fonts, int string_table, int strings)
{
    return shorts({ 0x0421, 0x043A, 0x0438, 0x043D }) + std::string(64, '\x55')
        + longs({ root, pictures, fonts, string_table, strings });
}

std::string valueless_node(int child_count)
{
    return shorts({ 0, 0, 0, 0, 0, 0, 0, child_count });
}

// The file format, laid out by hand. 0x7777 fills what a reader must not look at.
std::string small_skin()
{
    const std::pair<size_t, std::string> parts[] = {
        { 0, header(112, 1, 1, 284, 2) },
        { 92, text(u"A") }, // Names and keys.
        { 96, text(u"a") },
        { 100, text(u"ab") },
        { 106, text(u"я") + shorts({ 0x7777 }) },
        { 112, longs({ 220, 248, 96 }) }, // The named node "a".
        { 124, shorts({ 20, 44, 52, 60, 64, 84, 92, 1 }) + longs({ 260 }) },
        { 144, shorts({ 92, 0x7777 }) + longs({ 1 }) }, // Integers.
        { 152, shorts({ 100, 0x7777 }) + longs({ -2 }) },
        { 160, shorts({ 106, 0x7777 }) + longs({ 300000 }) },
        { 168, shorts({ 96, 0x7777 }) + longs({ 0 }) }, // A font.
        { 176, shorts({ 96, 0x7777, 3, -2 }) }, // A point.
        { 184, shorts({ 96, 1 }) }, // A string.
        { 188, shorts({ 96, 0, 1, 2, 3, 4, 5, 6, 7 }) + little_endian(1, { 0, 9 }) }, // A picture.
        { 208, shorts({ 96, 0x7777 }) + little_endian(1, { 10, 20, 30, 0x77 }) }, // A colour.
        { 216, longs({ 0x7777 }) },
        { 220, longs({ -1, -1, 92 }) + valueless_node(0) }, // "A".
        { 248, longs({ -1, -1, 100 }) }, // "ab", whose body is also the child of "a".
        { 260, shorts({ 16, 16, 16, 16, 20, 20, 20, 0 }) + shorts({ 92, 0 }) + longs({ 0x7777 }) },
        { 284, text(u"art") + text(u"9 1") + text(u"zero") + text(u"one") },
    };
    std::string file;
    for (const auto& [offset, bytes] : parts) {
        EXPECT_EQ(file.size(), offset);
        file += bytes;
    }
    return file;
}

std::string patched(size_t offset, const std::string& bytes)
{
    return small_skin().replace(offset, bytes.size(), bytes);
}

// One named node above a chain of `depth` nodes, each of which has the next as its child `uses` times.
std::string chain_skin(int depth, int uses)
{
    std::string file = header(92, 0, 0, 0, 0) + longs({ -1, -1, 80 });
    for (int level = 0; level < depth; ++level) {
        const std::int64_t next = std::ssize(file) + 16 + 4L * uses;
        file += valueless_node(uses);
        for (int use = 0; use < uses; ++use)
            file += longs({ next });
    }
    return file + valueless_node(0);
}

// A small file that would take long to examine: all the children of its one named node claim the same long
// array of integers.
std::string overlapping_skin()
{
    constexpr int CHILDREN = 200;
    constexpr int RECORDS = 7000;
    std::string file = header(92, 0, 0, 0, 0) + longs({ -1, -1, 80 }) + valueless_node(CHILDREN);
    const std::int64_t first_child = std::ssize(file) + 4L * CHILDREN;
    for (int child = 0; child < CHILDREN; ++child)
        file += longs({ first_child + 16L * child });
    for (int child = 0; child < CHILDREN; ++child) {
        const int begin = 16 * (CHILDREN - child);
        const int end = begin + 8 * RECORDS;
        file += shorts({ begin, end, end, end, end, end, end, 0 });
    }
    for (int record = 0; record < RECORDS; ++record)
        file += shorts({ 80, 0, 0, 0 });
    return file;
}

class Skin : public testing::Test {
protected:
    Skin() { device.write_bytes("Temp/art.bmp", bitmap_bytes(6, 7, 16, std::string(84, '\0'))); }

    bool load(const std::string& file, int dpi = 96)
    {
        device.write_bytes("Temp/test.skin", file);
        return skin.load_skin(u"/Temp/test.skin", { .dpi = dpi });
    }

    TestDevice device;
    platform::MemoryScreen screen;
    Properties skin;
};

TEST_F(Skin, FindsNodesByNameAndChildrenByOffset)
{
    EXPECT_EQ(skin.find_node(u"a"), nullptr);
    ASSERT_TRUE(load(small_skin()));
    EXPECT_EQ(skin.find_node(u"A"), skin.node_at(232));
    for (const std::u16string_view missing : { u"", u"B", u"aa", u"abc" })
        EXPECT_EQ(skin.find_node(missing), nullptr);
    EXPECT_EQ(skin.find_node({ u"a\0", 2 }), nullptr);

    const SkinNode* node = skin.find_node(u"a");
    ASSERT_EQ(node->children().size(), 1U);
    const SkinNode* child = skin.node_at(node->children()[0]);
    EXPECT_EQ(child, skin.find_node(u"ab"));
    EXPECT_EQ(skin.get_string(child, u"A"), u"zero");
    EXPECT_TRUE(node->has_points() && node->has_integers_or_fonts());
    EXPECT_FALSE(child->has_points() || child->has_integers_or_fonts());
}

TEST_F(Skin, ReadsEachTypeOfValue)
{
    ASSERT_TRUE(load(small_skin(), 191));
    const SkinNode* node = skin.find_node(u"a");
    EXPECT_EQ(skin.get_int(node, u"A", 0), 1);
    EXPECT_EQ(skin.get_int(node, u"ab", 0), -2);
    EXPECT_EQ(skin.get_int(node, u"я", 0), 300000);
    EXPECT_NE(skin.get_font(node, u"a", nullptr)->native_font(), nullptr);
    EXPECT_EQ(skin.get_point(node, u"a", {}), (IntPair { 3, -2 }));
    EXPECT_EQ(skin.get_string(node, u"a"), u"one");
    EXPECT_EQ(skin.get_color(node, u"a", { 0, 0, 0, 0 }), (Rgba { 10, 20, 30, 255 }));

    const PictureValue picture = skin.get_picture(node, u"a");
    EXPECT_EQ(picture, PictureValue({ { 0, 1 }, { 2, 3 }, { 4, 5 }, { 6, 7 } }, picture.image));
    EXPECT_TRUE(picture.flag);
    EXPECT_EQ(picture.image->size(), (IntPair { 6, 7 }));
}

TEST_F(Skin, ADenseScreenDoublesPointsPicturesAndFonts)
{
    device.switch_log(true);
    ASSERT_TRUE(load(small_skin(), 192));
    const SkinNode* node = skin.find_node(u"a");
    EXPECT_EQ(skin.get_int(node, u"A", 0), 1);
    EXPECT_EQ(skin.get_point(node, u"a", {}), (IntPair { 6, -4 }));
    const PictureValue picture = skin.get_picture(node, u"a");
    EXPECT_EQ(picture, PictureValue({ { 0, 2 }, { 4, 6 }, { 8, 10 }, { 12, 14 }, 1 }, picture.image));
    EXPECT_THAT(device.log(), HasSubstr("lfHeight=-24}\nCreating font: {Tahoma}"));
}

TEST_F(Skin, AMissingValueOrNodeGivesTheDefaultUnchanged)
{
    ASSERT_TRUE(load(small_skin(), 192));
    EXPECT_EQ(skin.get_int(skin.find_node(u"a"), u"a", 7), 7);

    const FontHandle font;
    const std::u16string string = u"default";
    const PictureValue picture({ { 1, 1 }, { 2, 2 }, { 3, 3 }, { 4, 4 } }, PictureValue().image);
    for (const std::u16string_view name : { u"a", u"A", u"no such node" }) {
        const SkinNode* node = skin.find_node(name);
        EXPECT_EQ(skin.get_int(node, u"b", 7), 7);
        EXPECT_EQ(skin.get_font(node, u"A", &font), &font);
        EXPECT_EQ(skin.get_point(node, u"A", { 1, 2 }), (IntPair { 1, 2 }));
        EXPECT_EQ(&skin.get_string(node, u"A", string), &string);
        EXPECT_EQ(skin.get_picture(node, u"A", picture), picture);
        EXPECT_EQ(skin.get_color(node, u"A", { 1, 2, 3, 4 }), (Rgba { 1, 2, 3, 4 }));
    }
}

TEST_F(Skin, LookUpsDoNotAllocate)
{
    ASSERT_TRUE(load(small_skin(), 192));
    const FontHandle font;
    const PictureValue picture;
    counting_allocations = true;
    for (const std::u16string_view name : { u"a", u"ab", u"A", u"no such node" }) {
        const SkinNode* node = skin.find_node(name);
        for (const std::u16string_view key : { u"a", u"A", u"я", u"missing" }) {
            skin.get_int(node, key, 0);
            skin.get_font(node, key, &font);
            skin.get_point(node, key, {});
            skin.get_string(node, key);
            skin.get_picture(node, key, picture);
            skin.get_color(node, key, {});
        }
    }
    counting_allocations = false;
    EXPECT_EQ(allocations, 0);
}

TEST_F(Skin, TheLogTellsOfEachStep)
{
    device.switch_log(true);
    ASSERT_TRUE(load(small_skin()));
    EXPECT_THAT(device.log(), testing::StartsWith("Properties::load_skin 1\nsizeof(Node*4)=8\n"));
    EXPECT_THAT(device.log(),
        HasSubstr("PictureNode::Size=20\nPropertiesImpl::PropertiesImpl picture load time=0.000000 {art}\n"));
    EXPECT_THAT(device.log(),
        testing::EndsWith("fonts create time=0.000000\nProperties::load_skin 2\nProperties::load_skin 3\n"));
}

TEST_F(Skin, AnotherLoadKeepsDictionaryAndListenersAndAFailedOneKeepsTheSkin)
{
    struct Form : SkinListener {
        using SkinListener::SkinListener;
        void reload_skin(const Properties&) override { ADD_FAILURE() << "loading notifies nobody"; }
    };
    device.write_text("Temp/language.lng", u"Yes=Ja\r\n");
    skin.load(u"/Temp/language.lng");
    ASSERT_TRUE(load(small_skin()));
    const PictureValue picture = skin.get_picture(skin.find_node(u"a"), u"a");
    {
        Form form(skin);
        EXPECT_FALSE(skin.load_skin(u"/Temp/missing.skin", {}));
        EXPECT_EQ(skin.get_string(skin.find_node(u"a"), u"a"), u"one");

        EXPECT_TRUE(load(header(-1, 0, 0, -1, 0)));
        EXPECT_EQ(skin.find_node(u"a"), nullptr);
        EXPECT_THAT(skin.listeners(), testing::ElementsAre(&form));
    }
    EXPECT_TRUE(skin.listeners().empty());
    EXPECT_EQ(skin.translate(u"Yes"), u"Ja");
    EXPECT_EQ(picture.image->size(), (IntPair { 6, 7 }));
}

TEST_F(Skin, APictureThatIsMissingOrInAnotherFolderStopsTheLoad)
{
    device.switch_log(true);
    device.write_bytes("Temp/a/b.bmp", device.read_bytes("Temp/art.bmp"));
    EXPECT_FALSE(load(patched(284, text(u"xyz"))));
    EXPECT_THAT(device.log(), HasSubstr("picture failed to load {xyz}\n"));
    EXPECT_FALSE(load(patched(284, text(u"a/b"))));
}

TEST_F(Skin, AShortReadIsLoggedAndEndsTheLoad)
{
    // The kernel gives a whole page as the size of this file, and then a few bytes.
    const std::filesystem::path shorter_than_its_size = "/sys/devices/system/cpu/online";
    if (!exists(shorter_than_its_size))
        GTEST_SKIP() << "there is no " << shorter_than_its_size;
    create_symlink(shorter_than_its_size, device.folder() / "Temp/short.skin");
    device.switch_log(true);
    EXPECT_FALSE(skin.load_skin(u"/Temp/short.skin", {}));
    EXPECT_THAT(device.log(),
        testing::EndsWith("Error: skin [/Temp/short.skin] failed to load\nProperties::load_skin 2\n"));
}

TEST_F(Skin, ADamagedFileIsRefusedWithTheReason)
{
    const std::pair<std::string, std::string> cases[] = {
        { small_skin().substr(0, 91), "not a skin" },
        { patched(6, shorts({ 0 })), "not a skin" },
        { std::string(MAX_SKIN_BYTES + 1, '\0'), "too large" },
        { patched(72, longs({ -4 })), "out of the file" },
        { patched(72, longs({ INT_MAX - 3 })), "out of the file" },
        { patched(72, longs({ 114 })), "not aligned" },
        { patched(76, longs({ -1 })), "a count" },
        { patched(80, longs({ INT_MAX })), "a count" },
        { patched(84, longs({ 285 })), "not aligned" },
        { patched(88, longs({ 3 })), "out of the file" },
        { patched(316, shorts({ 'x' })), "has no end" },
        { patched(220, longs({ 112 })), "not form a tree" },
        { patched(228, longs({ 9000 })), "out of the file" },
        { patched(124, shorts({ 22 })), "not aligned" },
        { patched(128, shorts({ 40 })), "ends before it begins" },
        { patched(136, shorts({ 9000 })), "out of the file" },
        { patched(274, shorts({ 9000 })), "out of the file" },
        { patched(140, longs({ -1 })), "out of the file" },
        { patched(140, longs({ 124 })), "in a circle" },
        { patched(208, shorts({ 9000 })), "out of the file" },
        { patched(172, longs({ -1 })), "an index" },
        { patched(186, shorts({ 2 })), "an index" },
        { patched(206, "\x01"), "an index" },
        { chain_skin(MAX_NODE_DEPTH, 1), "nested too deeply" },
        { chain_skin(40, 2), "too many descendants" },
        { overlapping_skin(), "nodes overlap" },
    };
    device.switch_log(true);
    for (const auto& test : cases) {
        const size_t logged = device.log().size();
        EXPECT_FALSE(load(test.first)) << "case " << &test - cases;
        EXPECT_THAT(device.log().substr(logged), testing::ContainsRegex("is refused: .*" + test.second))
            << "case " << &test - cases;
    }
    EXPECT_TRUE(load(chain_skin(MAX_NODE_DEPTH - 1, 1)));
    EXPECT_TRUE(load(chain_skin(10, 2)));
}

}
}
