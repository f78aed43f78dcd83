/*
 * Checks how programs are started and ended on the test device. Scripts are written to the device,
 * started through ShellExecuteEx and judged by the output file they leave there. Where the
 * starting process itself must be altered or ended, a ForkedProcess takes its place so that the
 * test program is unharmed.
 */
#include "forked_process.h"
#include "platform/files.h"
#include "platform/processes.h"
#include "support/test_device.h"
#include "support/wait_until.h"

#include <gmock/gmock.h>

namespace tarvesk::test {
namespace {

namespace fs = std::filesystem;

class Processes : public testing::Test {
protected:
    static bool start(LPCWSTR file, const std::u16string& parameters = {})
    {
        SHELLEXECUTEINFO request;
        request.fMask = SEE_MASK_NOCLOSEPROCESS;
        request.lpFile = file;
        request.lpParameters = parameters.c_str();
        const BOOL started = ShellExecuteEx(&request);
        // Closing must succeed exactly when the start did, so a failed start may not leave a
        // handle that can be closed.
        EXPECT_EQ(CloseHandle(request.hProcess), started);
        return started;
    }

    // Answers what the script has printed.
    std::string run_script(const std::string& script, const std::u16string& parameters = {}) const
    {
        device.write_bytes(
            "Temp/script", "#!/bin/sh\ncd \"${0%/*}\"\n{ " + script + "; } >draft\nmv draft output\n");
        fs::permissions(device.folder() / "Temp/script", fs::perms::owner_all);
        EXPECT_TRUE(
            start(u"\\temp\\SCRIPT", parameters) && wait_until([&] { return device.exists("Temp/output"); }));
        return device.read_bytes("Temp/output");
    }

    TestDevice device;
};

TEST_F(Processes, ParametersPassThroughNoShell)
{
    // printf repeats its format for each argument, so the brackets show where one ends. Quotes
    // group words or make an empty argument, while $HOME;* must arrive as it is written.
    EXPECT_EQ(run_script(R"(printf '<%s>' "$@")", uR"( one  "two words" "" $HOME;* ü)"),
        "<one><two words><><$HOME;*><ü>");
}

TEST_F(Processes, AnEndedProgramLeavesNoZombie)
{
    // $$ is the script's own process id. Signal 0 only asks whether that process exists, which a
    // zombie still does, so kill fails only once the ended script has been reaped.
    const pid_t child = std::stoi(run_script("echo $$"));
    EXPECT_TRUE(wait_until([=] { return kill(child, 0) != 0; }));
}

TEST_F(Processes, OpenFilesAreNotInherited)
{
    const HANDLE file = CreateFile(u"\\Temp\\private", GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    const std::string descriptors = run_script("ls -l /proc/self/fd/");
    // draft is where ls itself writes, so finding it proves that the listing works before the lack
    // of private is taken as a result.
    EXPECT_THAT(descriptors, testing::HasSubstr("draft"));
    EXPECT_THAT(descriptors, testing::Not(testing::HasSubstr("private")));
    CloseHandle(file);
}

TEST_F(Processes, IgnoredAndBlockedSignalsAreNotInherited)
{
    // A shell cannot trap a signal that was ignored when it started, and a blocked one would not
    // arrive. So caught is printed only if the script began with neither setting.
    ForkedProcess parent([&] {
        sigset_t blocked;
        sigemptyset(&blocked);
        sigaddset(&blocked, SIGTERM);
        sigprocmask(SIG_BLOCK, &blocked, nullptr);
        std::signal(SIGTERM, SIG_IGN);
        run_script("trap 'echo caught' TERM; kill -TERM $$");
    });
    parent.wait();
    EXPECT_EQ(device.read_bytes("Temp/output"), "caught\n");
}

TEST_F(Processes, WhatCannotBeRunIsReported)
{
    device.write_bytes("Temp/text.exe", "echo a shell would run this");
    // At first the file may not be executed; then it may, but it has no format that the system can
    // run. Both must fail without falling back to a shell.
    EXPECT_FALSE(start(u"\\Temp\\text.exe"));
    fs::permissions(device.folder() / "Temp/text.exe", fs::perms::owner_all);
    EXPECT_FALSE(start(u"\\Temp\\text.exe"));
    EXPECT_FALSE(start(u"/bin/true"));
}

TEST_F(Processes, OnlyTheCurrentProcessCanBeTerminated)
{
    EXPECT_FALSE(TerminateProcess(nullptr, 3));
    // If TerminateProcess returned, the child would end with 0, so the code 3 can only come from
    // that call.
    EXPECT_EQ(ForkedProcess([] { TerminateProcess(GetCurrentProcess(), 3); }).wait(), 3);
}

}
}
