/*
 * Starts other programs and ends the current one. ShellExecuteEx turns the request into a host
 * path and an argument list, spawns the child with default signal handling, and leaves a detached
 * thread to collect it when it exits.
 */
#include "platform/processes.h"

#include "platform/utf8.h"
#include "system/device_path.h"
#include "system/failure.h"
#include "system/handle_table.h"
#include "system/kernel_object.h"
#include "system/names.h"

#include <csignal>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using namespace platform;

namespace {

// Blanks separate the arguments, except between double quotes. Nothing else has a meaning.
std::vector<std::string> split_arguments(std::string_view parameters)
{
    std::vector<std::string> arguments;
    bool quoted = false;
    bool in_argument = false;
    for (const char character : parameters) {
        if (character == ' ' && !quoted) {
            in_argument = false;
            continue;
        }
        // An argument begins at its first character, even if that is a quote, so a lone pair of
        // quotes yields an empty argument. The text -x "a b"c gives "-x" and "a bc". A quote left
        // open runs to the end.
        if (!in_argument)
            arguments.emplace_back();
        in_argument = true;
        if (character == '"')
            quoted = !quoted;
        else
            arguments.back() += character;
    }
    return arguments;
}

// Undoes, for the child, whatever this process has done to its signals.
class DefaultSignals {
public:
    DefaultSignals()
    {
        sigset_t signals;
        posix_spawnattr_init(&attributes);
        // The two sets below take effect only with these flags.
        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
        // Ignored signals and the signal mask would otherwise pass to the child through exec:
        // every signal is set to its default, and none stays blocked.
        sigfillset(&signals);
        posix_spawnattr_setsigdefault(&attributes, &signals);
        sigemptyset(&signals);
        posix_spawnattr_setsigmask(&attributes, &signals);
    }
    ~DefaultSignals() { posix_spawnattr_destroy(&attributes); }
    DefaultSignals(const DefaultSignals&) = delete;
    DefaultSignals& operator=(const DefaultSignals&) = delete;

    const posix_spawnattr_t* get() const { return &attributes; }

private:
    posix_spawnattr_t attributes = {};
};

// The waiting thread is born with every signal blocked, so that it takes none meant for the program.
void reap_in_background(pid_t child)
{
    sigset_t all;
    sigset_t previous;
    sigfillset(&all);
    pthread_sigmask(SIG_SETMASK, &all, &previous);
    // Unless it is waited for, an exited child remains as a zombie. The wait is repeated when a
    // signal interrupts it, and the exit status is dropped.
    std::thread([child] { TEMP_FAILURE_RETRY(waitpid(child, nullptr, 0)); }).detach();
    // A new thread inherits its creator's mask, so the caller's own is restored only once the
    // thread exists.
    pthread_sigmask(SIG_SETMASK, &previous, nullptr);
}

}

HANDLE GetCurrentProcess()
{
    // Drawn once, at the first call, so that every later call gives the same handle and
    // TerminateProcess can compare with it.
    static const std::uintptr_t number = next_handle_number();
    return reinterpret_cast<HANDLE>(number);
}

DWORD GetCurrentProcessId()
{
    return getpid();
}

BOOL TerminateProcess(HANDLE process, UINT exit_code)
{
    if (process != GetCurrentProcess())
        return fail(ERROR_INVALID_HANDLE);
    // Ends at once, without running static destructors or exit handlers. The host passes on only
    // the low 8 bits, so a parent sees code 256 as 0.
    _exit(static_cast<int>(exit_code));
}

BOOL ShellExecuteEx(SHELLEXECUTEINFO* request)
{
    // Cleared first, so that a failed start leaves no old handle behind.
    request->hProcess = nullptr;
    std::string program = to_host_path(name_view(request->lpFile));
    std::vector<std::string> arguments = split_arguments(to_utf8(name_view(request->lpParameters)));
    // argv points into `program` and `arguments`, so neither may change from here until the child
    // is spawned. The list is complete before its addresses are taken.
    std::vector<char*> argv = { program.data() };
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);

    pid_t child = 0;
    // posix_spawn returns its error instead of setting errno. It takes the path as it is, without
    // searching PATH.
    if (const int error =
            posix_spawn(&child, program.c_str(), nullptr, DefaultSignals().get(), argv.data(), environ))
        return fail(device_error(error));
    reap_in_background(child);
    if (request->fMask & SEE_MASK_NOCLOSEPROCESS)
        request->hProcess = open_handle(std::make_shared<KernelObject>());
    return TRUE;
}
