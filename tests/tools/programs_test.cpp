// The tools as the build runs them. The resources under test are built into this program.

#include "platform/modules.h"
#include "support/test_device.h"

#include <cstdlib>
#include <gmock/gmock.h>

namespace tarvesk::test {
namespace {

using platform::ResourceType;
using testing::ElementsAre;
using testing::StartsWith;

class ToolPrograms : public testing::Test {
protected:
    // Runs the tool from the file "in" to the file "out", and keeps its complaints in "errors".
    bool run(const std::string& tool, const std::string& input) const
    {
        // The input is replaced on each run, but an "out" from an earlier run is not removed
        // first.
        device.write_bytes("in", input);
        // The tool starts inside the folder, so its messages name the file as plain "in".
        const std::string command = "cd '" + device.folder().string() + "' && '" + tool + "' in out 2>errors";
        return std::system(command.c_str()) == 0;
    }

    TestDevice device;
};

TEST_F(ToolPrograms, TheSkinCompilerFailsWithFileAndLine)
{
    // The failing run comes first: after a good one, "out" would exist whatever this run did.
    EXPECT_FALSE(run(SKIN_COMPILER, "Node:\n  use: nothing\n"));
    EXPECT_EQ(device.read_bytes("errors"), "in:2: 'use': unknown template 'nothing'\n");
    EXPECT_FALSE(device.exists("out"));

    EXPECT_TRUE(run(SKIN_COMPILER, "Node:\n"));
    EXPECT_TRUE(device.exists("out"));
}

TEST_F(ToolPrograms, TheTextConverterWritesOneMarkAndRefusesOtherEncodings)
{
    // A mark carried over from the input as text would make the two results differ.
    for (const std::string mark : { "", "\xEF\xBB\xBF" }) {
        EXPECT_TRUE(run(TEXT_CONVERTER, mark + "ключ ß\n"));
        EXPECT_EQ(device.read_text("out"), u"ключ ß\n");
    }
    // In UTF-8 the byte E9 opens a sequence of three, and a newline cannot continue it.
    EXPECT_FALSE(run(TEXT_CONVERTER, "caf\xE9\n"));
    EXPECT_THAT(device.read_bytes("errors"), StartsWith("in: the text is not UTF-8"));
}

std::vector<int> resource_bytes(ResourceType type, WORD id, std::size_t from)
{
    const std::span<const BYTE> bytes = platform::find_resource(GetModuleHandle(nullptr), type, id);
    // Checked first, because an iterator moved past the end is undefined.
    if (bytes.size() < from)
        return {};
    return { bytes.begin() + static_cast<std::ptrdiff_t>(from), bytes.end() };
}

TEST(Resources, BitmapsAreMaskedAndIconsKeepTheirAlpha)
{
    constexpr std::size_t HEADERS = 54;
    // Three pixels of three bytes, blue first, then three zeros that fill the row to twelve bytes.
    // Opaque C0C0C0 gives way to BFC0C0, which leaves C0C0C0 to stand for the pixel that the icon
    // holds with alpha 0x33.
    EXPECT_THAT(resource_bytes(ResourceType::Bitmap, 1, HEADERS),
        ElementsAre(0x30, 0x20, 0x10, 0xBF, 0xC0, 0xC0, 0xC0, 0xC0, 0xC0, 0, 0, 0));
    EXPECT_THAT(resource_bytes(ResourceType::Icon, 1, HEADERS),
        ElementsAre(0x30, 0x20, 0x10, 0xFF, 0xC0, 0xC0, 0xC0, 0xFF, 0, 0, 0xFF, 0x33));
    EXPECT_THAT(resource_bytes(ResourceType::MenuBar, 65535, 0), testing::Contains('\n').Times(2));
}

}
}
