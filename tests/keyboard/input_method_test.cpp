// The COM objects, as the input panel sees them.
#include "core/registry.h"
#include "keyboard/handheld.h"
#include "platform/image_list.h"
#include "platform/utf8.h"
#include "shell/application.h"
#include "support/fixture_skin.h"
#include "ui/skin_errors.h"

namespace tarvesk::test {

namespace {

const std::u16string CLASS_KEY = u"HKEY_CLASSES_ROOT\\CLSID\\{5B1C7D20-4E93-4A6F-8C21-0D4E7A9B3F15}";

// Inheriting from Handheld gives each test a fresh device with the DLL attached but no input
// method yet, and its destructor checks that the DLL can be unloaded again.
struct Server : testing::Test, Handheld {
    // Reads the default value of a key under the class. Text stays empty when there is nothing to
    // read, which is how a removed key shows.
    static std::u16string registered(const std::u16string& sub_key)
    {
        std::u16string text;
        read_registry_string(CLASS_KEY + sub_key, u"", text);
        return text;
    }
};

TEST_F(Server, RegistersAndUnregistersItself)
{
    ASSERT_EQ(DllRegisterServer(), S_OK);
    EXPECT_EQ(registered(u""), u"Tarvesk");
    EXPECT_EQ(registered(u"\\InprocServer32"), u"\\Program Files\\Orlent\\tarvesk\\tarvesk.dll");
    EXPECT_EQ(registered(u"\\DefaultIcon"), u"\\Program Files\\Orlent\\tarvesk\\tarvesk.dll,0");
    EXPECT_EQ(registered(u"\\IsSIPInputMethod"), u"1");

    EXPECT_EQ(DllUnregisterServer(), S_OK);
    // Removing what is already gone counts as success.
    EXPECT_EQ(DllUnregisterServer(), S_OK);
    EXPECT_EQ(registered(u"\\InprocServer32"), u"");
}

TEST_F(Server, ReportsARegistryThatCannotBeWritten)
{
    // A folder in the place of the registry's draft stops even a privileged user.
    const std::filesystem::path obstacle = device.folder() / "Windows/registry.new";
    create_directory(obstacle);
    EXPECT_TRUE(FAILED(DllRegisterServer()));

    remove(obstacle);
    // Unregistering needs something to remove before its failure can be tested, so the class is
    // registered while the way is free and the obstacle is put back after.
    ASSERT_EQ(DllRegisterServer(), S_OK);
    create_directory(obstacle);
    EXPECT_TRUE(FAILED(DllUnregisterServer()));
}

TEST_F(Server, RefusesWhatItDoesNotOfferAndKeepsNothingAlive)
{
    // The pointer starts out as something other than null, and exchange() sets it so again after
    // each check. Otherwise a call that forgot to clear it would pass because of the call before.
    void* object = this;
    EXPECT_EQ(DllGetClassObject(keyboard_class(), IID_IInputMethod, &object), E_NOINTERFACE);
    EXPECT_EQ(std::exchange(object, this), nullptr);
    EXPECT_EQ(create_factory()->CreateInstance(nullptr, IID_IClassFactory, &object), E_NOINTERFACE);
    EXPECT_EQ(std::exchange(object, this), nullptr);
    EXPECT_EQ(create_factory()->CreateInstance(&panel, IID_IUnknown, &object), CLASS_E_NOAGGREGATION);
    EXPECT_EQ(std::exchange(object, this), nullptr);
    // An unknown class still gets a factory here; it is CreateInstance that turns it down.
    EXPECT_EQ(
        create_factory(DllGetClassObject, CLSID {})->CreateInstance(nullptr, IID_IUnknown, &object), E_FAIL);
    EXPECT_EQ(object, nullptr);
    EXPECT_EQ(create_factory()->CreateInstance(nullptr, IID_IUnknown, nullptr), E_POINTER);
    EXPECT_EQ(create_input_method()->GetImData(0, nullptr), E_NOTIMPL);
    EXPECT_EQ(create_input_method()->SetImData(0, nullptr), E_NOTIMPL);
    // None of the refused calls may leave a reference behind. The temporary factories and input
    // methods above were released at the end of their statements.
    EXPECT_EQ(DllCanUnloadNow(), S_OK);
}

TEST_F(Server, StaysLoadedForObjectsAndLocks)
{
    ComPointer<IClassFactory> factory = create_factory();
    const Application* application = Application::instance();
    // A factory alone is enough to keep the DLL loaded.
    EXPECT_EQ(DllCanUnloadNow(), S_FALSE);
    input_method = create_input_method();
    // The factory and the input method share one application.
    EXPECT_EQ(Application::instance(), application);

    factory.reset();
    EXPECT_EQ(input_method->AddRef(), 2U);
    EXPECT_EQ(input_method->Release(), 1U);
    EXPECT_EQ(DllCanUnloadNow(), S_FALSE);

    // The lock is taken through one factory and given back through another, with no object alive
    // in between, so it has to be counted for the DLL as a whole.
    create_factory()->LockServer(TRUE);
    input_method.reset();
    EXPECT_EQ(DllCanUnloadNow(), S_FALSE);
    create_factory()->LockServer(FALSE);
    EXPECT_EQ(DllCanUnloadNow(), S_OK);
}

TEST(InputMethodOnEveryScreen, DocksAboveTheBar)
{
    // On the first screen the board of 240 by 80 ends at 294, 26 above the bottom. At 192 dpi
    // everything doubles: 480 by 160, ending 52 above. A narrower board is centred, so 300 on a
    // screen of 320 starts at 10. At 131 dpi the board keeps its design size, (301 - 240) / 2 is
    // rounded down to 30, and the gap below is 52.
    const std::pair<Display, RECT> cases[] = {
        { PORTRAIT, { 0, 214, 240, 294 } },
        { DENSE_PORTRAIT, { 0, 428, 480, 588 } },
        { LANDSCAPE, { 10, 154, 310, 214 } },
        { { { 301, 400 }, 131 }, { 30, 268, 270, 348 } },
    };
    for (const auto& [display, rect] : cases) {
        Handheld handheld(display);
        compile_fixture_skin(handheld.device,
            "{normal_portrait: {design_size: [240, 80]}, normal_landscape: {design_size: [300, 60]}}");
        // The 7 is a marker: the answer must leave cbSize as the caller set it.
        IMINFO info = { .cbSize = 7, .rcSipRect = {} };
        EXPECT_EQ(create_input_method()->GetInfo(&info), S_OK);
        EXPECT_EQ(info.rcSipRect, rect) << display.size.x;
        EXPECT_EQ(info.fdwFlags, SIPF_DOCKED);
        EXPECT_EQ(info.cbSize, 7U);
    }
}

// Like Server, but for tests that create the input method themselves, mostly through start().
struct InputMethod : testing::Test, Handheld {
    IMINFO info()
    {
        IMINFO answer;
        input_method->GetInfo(&answer);
        return answer;
    }

    static bool has_keyboard() { return FindWindow(u"tarvesk2_optional_window", nullptr); }
};

TEST_F(InputMethod, KeepsItsButtonImagesUntilItIsDeselected)
{
    start();
    HIMAGELIST wide = info().hImageWide;
    IntPair size;
    // Asking again must hand out the same list, not a new one each time.
    EXPECT_EQ(info().hImageWide, wide);
    EXPECT_TRUE(ImageList_GetIconSize(wide, &size.x, &size.y));
    EXPECT_EQ(size, (IntPair { 32, 16 }));

    input_method->Deselect();
    // Deselecting destroys the list, so a handle kept from before is dead. The next GetInfo makes
    // new images, even while deselected.
    EXPECT_FALSE(ImageList_GetIconSize(wide, &size.x, &size.y));
    EXPECT_TRUE(ImageList_GetIconSize(info().hImageNarrow, &size.x, &size.y));
    EXPECT_EQ(size, (IntPair { 16, 16 }));
}

TEST_F(InputMethod, FillsThePanelAndAsksForItsOwnHeight)
{
    start();
    // show() has given the panel exactly the wanted rectangle, so there was nothing to ask for.
    EXPECT_TRUE(panel.infos.empty());

    // With a panel of another size the keyboard does two things: it fills the client area that it
    // gets, 200 by 30, and it asks through SetImInfo for the rectangle that GetInfo reports.
    MoveWindow(panel_window, 0, 0, 200, 30, TRUE);
    EXPECT_EQ(input_method->ReceiveSipInfo(nullptr), S_OK);
    RECT client;
    GetClientRect(keyboard_application->main_window(), &client);
    EXPECT_EQ(client, (RECT { 0, 0, 200, 30 }));
    ASSERT_EQ(panel.infos.size(), 1U);
    EXPECT_EQ(panel.infos[0].cbSize, 40U);
    EXPECT_EQ(panel.infos[0].fdwFlags, SIPF_ON | SIPF_DOCKED);
    EXPECT_EQ(panel.infos[0].rcSipRect, info().rcSipRect);
}

// On a desktop the board is narrower than the screen, which says nothing about a rotation.
TEST(InputMethodOnEveryScreen, BuildsANewKeyboardOnlyAfterARotation)
{
    const std::pair<Display, int> cases[] = {
        { PORTRAIT, LANDSCAPE.size.x },
        { DENSE_LANDSCAPE, DENSE_PORTRAIT.size.x },
        { { { 1024, 768 }, 96 }, PORTRAIT.size.x },
    };
    for (const auto& [display, rotated_width] : cases) {
        Handheld handheld(display);
        handheld.start();
        // The pressed shift key serves as a mark on this keyboard: as long as it is still pressed,
        // no new one has been built.
        handheld.type(u"shift");
        handheld.input_method->Hiding();
        handheld.show();
        handheld.show();
        EXPECT_TRUE(handheld.is_pressed(u"shift")) << display.size.x;

        handheld.rotate();
        // The third screen turns to 768 by 1024 and its board is 240 wide, so here too the board's
        // width differs from the screen's.
        EXPECT_EQ(handheld.form().size().x, rotated_width);
        EXPECT_FALSE(handheld.is_pressed(u"shift")) << display.size.x;
        EXPECT_EQ(handheld.type(u"q"), "q");
    }
}

TEST_F(InputMethod, ADeselectedInputMethodFollowsARotationInItsSizeAlone)
{
    start();
    input_method->Deselect();
    // show() inside rotate() expects Showing to succeed, so a deselected object has to accept the
    // call without creating a window.
    rotate();
    EXPECT_FALSE(has_keyboard());
    EXPECT_EQ(info().rcSipRect.right, LANDSCAPE.size.x);
    rotate();
    EXPECT_EQ(info().rcSipRect.right, PORTRAIT.size.x);
}

TEST_F(InputMethod, APressDiesWithItsWindow)
{
    // Each of these takes the board's window away while backspace is held, and selecting the same
    // panel again counts as well. Destroying the panel's window has to come last, because start()
    // in every round selects that window.
    const std::function<void()> endings[] = {
        [&] { input_method->Deselect(); },
        [&] { input_method->Select(panel_window); },
        [&] { input_method.reset(); },
        [&] { rotate(); },
        [&] { DestroyWindow(panel_window); },
    };
    for (const auto& end : endings) {
        start("board_style i_zoom");
        press(centre_of(u"backspace"));
        screen.advance(FULL_ZOOM);
        ASSERT_TRUE(magnifier_visible());
        end();
        // Long enough for a held backspace to repeat, if a timer had outlived the window. The lift
        // after it must not send the key either.
        screen.advance(1500);
        lift();
        EXPECT_FALSE(magnifier_visible());
        EXPECT_EQ(typed(), "");
    }
}

TEST_F(InputMethod, SaysSoWhenThereIsNoSkin)
{
    remove_all(device.folder() / PRODUCT / "skins");
    bool told = false;
    // The dialog is closed from within create_input_method(), so this has to be scheduled before
    // the call. That told is set as soon as the call returns shows that it ran meanwhile.
    screen.schedule(1, [&] { told = PostMessage(FindWindow(u"Dialog", u"Tarvesk"), WM_CLOSE, 0, 0); });
    input_method = create_input_method();
    EXPECT_TRUE(told);
    // The object exists even without a skin, but it cannot be selected or shown, and the rectangle
    // it reports has no height.
    EXPECT_EQ(input_method->Select(panel_window), E_FAIL);
    EXPECT_EQ(input_method->Showing(), E_FAIL);
    EXPECT_EQ(input_method->ReceiveSipInfo(nullptr), S_OK);
    EXPECT_EQ(info().rcSipRect.top, info().rcSipRect.bottom);
}

TEST_F(InputMethod, FailsWithASkinThatHasNoBoard)
{
    // In turn: a skin without a board for this screen, a board that has no keys, and one with a
    // widget kind that is not registered.
    for (const char* skin : { "other: {design_size: [1, 1]}", "normal_portrait: {design_size: [240, 80]}",
             "normal_portrait: {children: [{type: label_edit}]}" }) {
        compile_fixture_skin(device, skin);
        input_method = create_input_method();
        // Showing has to fail both before and after the failed Select, and neither may leave a
        // window behind.
        EXPECT_EQ(input_method->Showing(), E_FAIL) << skin;
        EXPECT_EQ(input_method->Select(panel_window), E_FAIL) << skin;
        EXPECT_EQ(input_method->Showing(), E_FAIL) << skin;
        EXPECT_FALSE(has_keyboard());
    }
    // With the shipped skin back in place the same process must work again, so the failures may
    // not leave anything behind that gets in the way.
    device.add_shipped_data();
    start();
    EXPECT_EQ(type(u"q"), "q");
}

TEST_F(InputMethod, TheKeyboardGoesToTheObjectThatWasSelectedOrShownLast)
{
    start();
    // Declared before the object that calls it, so that it is destroyed after it.
    RecordingPanel other_panel;
    ComPointer<IInputMethod> other = create_input_method();
    other->RegisterCallback(&other_panel);
    // Creating, registering and even deselecting a second object must not take the keyboard from
    // the first.
    other->Deselect();
    EXPECT_EQ(type(u"a"), "a");

    EXPECT_EQ(other->Select(panel_window), S_OK);
    EXPECT_EQ(type(u"b"), "");
    EXPECT_EQ(other_panel.text, "b");

    // Showing the first object brings the keyboard back to it, after which the end of the other
    // one must not disturb it.
    show();
    other.reset();
    EXPECT_EQ(type(u"c"), "c");
}

TEST_F(InputMethod, RegistersTheWidgetKindsOnlyWhileItLives)
{
    const std::u16string_view kinds[] = { u"node", u"oldtext", u"text", u"color", u"image", u"edit",
        u"htable", u"vtable", u"button", u"vlist", u"checkbox", u"progress", u"clip" };
    RootWidget root;
    start();
    for (const std::u16string_view kind : kinds)
        EXPECT_NO_THROW(create_node(kind, root)) << platform::to_utf8(kind);
    // Refused even while the input method lives, which shows that the kinds above were found by
    // registration and not because any name will do.
    EXPECT_THROW(create_node(u"label_edit", root), nodrex::NodeNotRegistered);

    // The last object saves the layout list as it goes.
    remove(device.folder() / PRODUCT / "layouts/layouts.ini");
    input_method.reset();
    for (const std::u16string_view kind : kinds)
        EXPECT_THROW(create_node(kind, root), nodrex::NodeNotRegistered) << platform::to_utf8(kind);
    EXPECT_THAT(platform::to_utf8(device.read_text(PRODUCT / "layouts/layouts.ini")),
        testing::StartsWith("layout_0=english\n"));
}

TEST_F(InputMethod, TheOptionsEntryStartsTheSettingsProgram)
{
    install_settings_program();
    start();
    // The log is switched on only after the start, so that it holds this one call and can be
    // compared as a whole.
    device.switch_log(true);
    EXPECT_EQ(input_method->UserOptionsDlg(nullptr), S_OK);
    EXPECT_EQ(device.log(), "execute_file(\\Program Files\\Orlent\\Tarvesk\\Cogwell.exe} {)\n");
    // The note is written by a separate process, so it is waited for and not read at once.
    EXPECT_EQ(settings_program_start(), "0") << "with no arguments";
}

}

}
