/*
 * Checks how libraries are loaded, found by name and unloaded, and how their resources and file
 * names are looked up. A fixture copies a sample library into a fresh test device. That library
 * counts what happens to it as numbers in the device's registry, and the tests read these counts
 * back to learn what went on inside it.
 */
#include "forked_process.h"
#include "platform/modules.h"
#include "platform/utf8.h"
#include "registry_access.h"
#include "support/test_device.h"

#include <gmock/gmock.h>

namespace tarvesk::test {
namespace {

using platform::find_resource;
using platform::ResourceType;

constexpr LPCWSTR SAMPLE = u"\\program files\\orlent\\tarvesk\\SAMPLE.DLL";

constexpr BYTE ICON[] = { 9 };
constexpr platform::Resource RESOURCES[] = { { ResourceType::Icon, 7, ICON } };
const platform::ResourceTable resource_table(RESOURCES);

class Modules : public testing::Test {
protected:
    // The device member is built before this body runs, so its folder is there to copy into. The
    // copy is named in lower case while SAMPLE spells it in capitals, so loading it also relies on
    // a lookup that ignores letter case.
    Modules() { std::filesystem::copy(SAMPLE_LIBRARY, device.folder() / PRODUCT / "sample.dll"); }

    // An event that has not happened yet has no value in the registry and reads as 0.
    static DWORD times(LPCWSTR event) { return get_number(u"Sample", event).value_or(0); }

    static std::string file_name(HINSTANCE module)
    {
        WCHAR path[MAX_PATH] = {};
        return platform::to_utf8({ path, GetModuleFileName(module, path, MAX_PATH) });
    }

    TestDevice device;
};

TEST_F(Modules, ALibraryIsAttachedOnceAndUnloadedWithItsLastReference)
{
    const HINSTANCE library = LoadLibrary(SAMPLE);
    ASSERT_NE(library, nullptr);
    EXPECT_EQ(LoadLibrary(SAMPLE), library);
    EXPECT_EQ(GetModuleHandle(u"Sample.dll"), library);
    EXPECT_EQ(reinterpret_cast<HINSTANCE (*)()>(GetProcAddress(library, u"SampleInstance"))(), library);
    EXPECT_EQ(GetProcAddress(library, u"Missing"), nullptr);
    // Three lookups gave the same handle but only one attach. Two of them were loads, so two calls
    // of FreeLibrary are needed: the first leaves Detached at 0, the second brings it to 1.
    EXPECT_EQ(times(u"Attached"), 1u);

    EXPECT_TRUE(FreeLibrary(library));
    EXPECT_EQ(times(u"Detached"), 0u);
    EXPECT_TRUE(FreeLibrary(library));
    EXPECT_EQ(times(u"Detached"), 1u);
    // Detached is counted by DllMain, but Unloaded by the destructor of a static object in the
    // library, which shows that the library really left the process.
    EXPECT_EQ(times(u"Unloaded"), 1u);
    EXPECT_FALSE(FreeLibrary(library));
    EXPECT_EQ(GetProcAddress(library, u"SampleInstance"), nullptr);
}

TEST_F(Modules, LoadingFailsForWhatIsNoLibraryOrRefuses)
{
    device.write_bytes("Temp/text.dll", "text");
    EXPECT_EQ(LoadLibrary(u"\\Temp\\text.dll"), nullptr);
    EXPECT_EQ(LoadLibrary(u"libc.so.6"), nullptr);

    // DllMain answers FALSE while this value exists, so the load is undone and the library's
    // static object is destroyed.
    set_number(u"Sample", u"Refuse", 1);
    EXPECT_EQ(LoadLibrary(SAMPLE), nullptr);
    EXPECT_EQ(times(u"Unloaded"), 1u);
}

TEST_F(Modules, TheRegistryStillWorksForStaticObjectsAtExit)
{
    // The library is still loaded when the child exits, so its static object writes to the
    // registry while the process is being torn down. This needs std::exit, as _exit runs no
    // destructors.
    ForkedProcess([] {
        LoadLibrary(SAMPLE);
        std::exit(0);
    }).wait();
    EXPECT_EQ(times(u"Unloaded"), 1u);
}

TEST_F(Modules, EachHasItsOwnResources)
{
    const HINSTANCE library = LoadLibrary(SAMPLE);
    EXPECT_EQ(find_resource(library, ResourceType::Bitmap, 7).size(), 3u);
    EXPECT_TRUE(find_resource(library, ResourceType::Bitmap, 8).empty());
    EXPECT_TRUE(find_resource(library, ResourceType::Icon, 7).empty());
    // Program and library both use the number 7, for different types. Comparing the address shows
    // that the program's own array is found.
    EXPECT_EQ(find_resource(GetModuleHandle(nullptr), ResourceType::Icon, 7).data(), ICON);
    EXPECT_TRUE(find_resource(nullptr, ResourceType::Bitmap, 7).empty());
    FreeLibrary(library);
    EXPECT_TRUE(find_resource(library, ResourceType::Bitmap, 7).empty());
}

TEST_F(Modules, FileNamesAreDevicePaths)
{
    const HINSTANCE library = LoadLibrary(SAMPLE);
    EXPECT_EQ(file_name(library), "\\Program Files\\Orlent\\Tarvesk\\sample.dll");
    FreeLibrary(library);
    EXPECT_EQ(file_name(nullptr), "\\Windows\\platform_system_tests");

    // Five units hold four characters and the terminator, so the path is cut to \Win, and the call
    // answers the whole buffer size, 5.
    WCHAR cut[5] = {};
    EXPECT_EQ(GetModuleFileName(nullptr, cut, 5), 5u);
    EXPECT_EQ(platform::to_utf8(cut), "\\Win");
}

}
}
