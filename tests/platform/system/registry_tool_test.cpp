/*
 * Runs the command line tool for the registry as a process of its own and checks its exit code,
 * its output and what it did to the device. The fixture sets up a device that holds the tool, and
 * run() collects both output streams in one file. The next run overwrites that file, so a test
 * must read it in between. Registry calls in the test program show that both see the same data.
 */
#include "core/log.h"
#include "registry_access.h"
#include "support/test_device.h"

#include <cstdlib>
#include <gmock/gmock.h>

namespace tarvesk::test {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

// The program and the platform library are copied, and have to find their new device by themselves.
class RegistryTool : public testing::Test {
protected:
    RegistryTool()
    {
        for (const char* file : { "Windows/registry", "Windows/libdevice-platform.so" })
            fs::copy(fs::path(TARVESK_STAGE) / file, device.folder() / file);
        fs::copy(SAMPLE_LIBRARY, device.folder() / "Temp/sample.dll");
    }

    int run(const std::string& arguments) const
    {
        // The shell takes the arguments apart, so tests put keys and paths with backslashes in
        // single quotes. The output file lies in the device's folder, as the command starts there.
        const std::string command =
            "cd '" + device.folder().string() + "' && Windows/registry " + arguments + " >output 2>&1";
        return WEXITSTATUS(std::system(command.c_str()));
    }

    TestDevice device;
};

TEST_F(RegistryTool, SetsAndGetsValues)
{
    // This number is above 2147483647, the greatest signed one of 32 bits, so it shows that the
    // value is unsigned all the way.
    EXPECT_EQ(run(R"(set 'HKEY_CURRENT_USER\Software\Orlent' Log 4000000000)"), 0);
    EXPECT_EQ(get_number(u"Software\\Orlent", u"Log"), 4000000000u);
    EXPECT_EQ(run(R"(get 'HKEY_CURRENT_USER\Software\Orlent' Log)"), 0);
    EXPECT_EQ(device.read_bytes("output"), "4000000000\n");

    const WCHAR text[] = u"русский";
    // The terminator is stored with the text, but the tool must print only the text and a line
    // break.
    RegSetValueEx(HKEY_USERS, u"", 0, REG_SZ, reinterpret_cast<const BYTE*>(text), sizeof(text));
    EXPECT_EQ(run("get HKEY_USERS ''"), 0);
    EXPECT_EQ(device.read_bytes("output"), "русский\n");
}

TEST_F(RegistryTool, SwitchesTheLogOfAProgramWhileItRuns)
{
    // The log is off until the tool sets Log to 1 and off again after the 0. This process has to
    // notice both changes while it runs, so only the middle text is kept.
    get_log() << "lost\n";
    EXPECT_EQ(run(R"(set 'HKEY_CURRENT_USER\Software\Orlent' Log 1)"), 0);
    get_log() << "on\n";
    EXPECT_EQ(run(R"(set 'HKEY_CURRENT_USER\Software\Orlent' Log 0)"), 0);
    get_log() << "lost\n";
    // The log is UTF-16: the mark FF FE, then o, n and the line break at two bytes each, the lower
    // first. The s makes a std::string that keeps the zero bytes instead of ending at the first.
    EXPECT_EQ(device.read_bytes("Temp/platform_system_tests.txt"), "\xFF\xFEo\0n\0\n\0"s);
}

TEST_F(RegistryTool, RegistersALibrary)
{
    EXPECT_EQ(run(R"(register '\Temp\sample.dll')"), 0);
    // The count was made by DllRegisterServer inside the tool's process and is read here from the
    // shared registry.
    EXPECT_EQ(get_number(u"Sample", u"Registered"), 1u);
}

TEST_F(RegistryTool, SaysWhyItFails)
{
    // The cases go from wrong arguments to failures of the library: one that is missing, one that
    // loads but has no such function, and one whose function answers with an error.
    const std::pair<const char*, const char*> cases[] = {
        { "", "usage" },
        { "set HKEY_USERS Log", "usage" },
        { "set HKEY_USERS Log 1x", "not a number" },
        { "set HKEY_USERSX Log 1", "root key" },
        { "get HKEY_USERS Log", "no value" },
        { "register /Temp/missing.dll", "cannot load" },
        { "register /Windows/libdevice-platform.so", "has no DllRegisterServer" },
        { "unregister /Temp/sample.dll", "DllUnregisterServer of /Temp/sample.dll failed" },
    };
    for (const auto& [arguments, message] : cases) {
        EXPECT_NE(run(arguments), 0) << arguments;
        EXPECT_THAT(device.read_bytes("output"), testing::HasSubstr(message));
    }
}

}
}
