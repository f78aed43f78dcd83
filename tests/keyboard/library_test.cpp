// The real tarvesk.dll, loaded as the panel loads it.
#include "keyboard/handheld.h"
#include "platform/image_list.h"
#include "support/child_process.h"

#include <fstream>
#include <set>
#include <sstream>

namespace tarvesk::test {

namespace {

const std::filesystem::path LIBRARY = PRODUCT / "tarvesk.dll";

struct Library : testing::Test, Handheld {
    // Puts the staged library into the device's folder, where LoadLibrary looks for it by its
    // device path. The device exists by then, as base classes are constructed first.
    Library() { create_symlink(TARVESK_STAGE / LIBRARY, device.folder() / LIBRARY); }

    static bool is_mapped()
    {
        std::ostringstream map;
        map << std::ifstream("/proc/self/maps").rdbuf();
        return map.str().find("tarvesk.dll") != std::string::npos;
    }

    static size_t count_colors(HIMAGELIST list)
    {
        const Surface surface = create_bitmap_surface(32, 16);
        ImageList_Draw(list, 0, surface->device_context(), 0, 0, 0);
        // Takes the rows as one run of pixels, from the first to one past the last.
        return std::set(surface->row(0), surface->row(surface->height())).size();
    }

    static int count_windows()
    {
        int count = 0;
        // The new count is also the callback's answer. It is never zero, so the enumeration goes
        // on to the last window.
        EnumWindows([](HWND, LPARAM total) -> BOOL { return ++*reinterpret_cast<int*>(total); },
            reinterpret_cast<LPARAM>(&count));
        return count;
    }
};

TEST_F(Library, ExportsOnlyItsEntryPoints)
{
    ChildProcess nm(
        { TARVESK_NM, "--dynamic", "--defined-only", "--format=just-symbols", TARVESK_STAGE / LIBRARY });
    ASSERT_EQ(nm.wait(), 0);
    EXPECT_EQ(
        nm.output(), "DllCanUnloadNow\nDllGetClassObject\nDllMain\nDllRegisterServer\nDllUnregisterServer\n");
}

TEST_F(Library, TypesUnloadsWithoutATraceAndLoadsAgain)
{
    const int own_windows = count_windows();
    // The second round shows that the first left nothing behind that hinders loading.
    for (int round = 0; round < 2; ++round) {
        HINSTANCE library = LoadLibrary(u"\\Program Files\\Orlent\\tarvesk\\tarvesk.dll");
        ASSERT_TRUE(library && is_mapped());
        const auto can_unload = reinterpret_cast<HRESULT (*)()>(GetProcAddress(library, u"DllCanUnloadNow"));
        // The class factory comes from the loaded library, so the keyboard under test runs its
        // code and not what is linked into the test.
        start("board_style i_zoom",
            reinterpret_cast<GetClassObject>(GetProcAddress(library, u"DllGetClassObject")));
        EXPECT_EQ(can_unload(), S_FALSE);

        IMINFO info;
        input_method->GetInfo(&info);
        EXPECT_GT(count_colors(info.hImageNarrow), 2U);
        EXPECT_GT(count_colors(info.hImageWide), 2U);

        // The library's form is out of reach, but any key of the top row will do.
        press({ PORTRAIT.size.x / 2, 5 });
        screen.advance(FULL_ZOOM);
        EXPECT_TRUE(magnifier_visible());
        lift();
        EXPECT_THAT(typed(), testing::MatchesRegex("[qwertyuiop]"));

        // The last reference has to go before FreeLibrary, since the object's code lies in the
        // library.
        input_method.reset();
        EXPECT_EQ(can_unload(), S_OK);
        EXPECT_TRUE(FreeLibrary(library));
        EXPECT_FALSE(is_mapped());
        EXPECT_EQ(count_windows(), own_windows);
        // A timer that outlived the library would fire now and call code that is no longer mapped.
        screen.advance(1000);
    }
}

}

}
