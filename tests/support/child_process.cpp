#include "support/child_process.h"

#include <fcntl.h>
#include <stdexcept>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace tarvesk::test {

namespace {

constexpr int CANNOT_RUN = 127;
constexpr int ENDED_BY_SIGNAL = 128;
constexpr std::chrono::seconds TIME_TO_END(5);

std::vector<std::string> environment_with(const ChildProcess::Environment& changes)
{
    std::vector<std::string> entries;
    for (char** entry = environ; *entry; ++entry) {
        const std::string text = *entry;
        if (!changes.contains(text.substr(0, text.find('='))))
            entries.push_back(text);
    }
    for (const auto& [name, value] : changes) {
        if (!value.empty())
            entries.emplace_back(name).append("=").append(value);
    }
    return entries;
}

std::vector<char*> pointers_to(std::vector<std::string>& texts)
{
    std::vector<char*> pointers(texts.size() + 1);
    for (std::size_t i = 0; i < texts.size(); ++i)
        pointers[i] = texts[i].data();
    return pointers;
}

// Leaves alone the file position, which the child shares.
std::string contents_of(std::FILE* file)
{
    std::string text;
    char block[BUFSIZ];
    ssize_t count = 0;
    while ((count = pread(fileno(file), block, sizeof(block), std::ssize(text))) > 0)
        text.append(block, count);
    return text;
}

}

ChildProcess::ChildProcess(std::vector<std::string> arguments, const Environment& environment)
    : output_file(std::tmpfile())
    , error_file(std::tmpfile())
{
    std::vector<std::string> variables = environment_with(environment);
    const std::vector<char*> argv = pointers_to(arguments);
    const std::vector<char*> envp = pointers_to(variables);
    if (!output_file || !error_file || (pid_ = fork()) < 0)
        throw std::runtime_error("cannot start " + arguments.front());
    if (pid_ > 0)
        return;

    setpgid(0, 0);
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    dup2(open("/dev/null", O_RDONLY | O_CLOEXEC), STDIN_FILENO);
    dup2(fileno(output_file.get()), STDOUT_FILENO);
    dup2(fileno(error_file.get()), STDERR_FILENO);
    execvpe(argv.front(), argv.data(), envp.data());
    _exit(CANNOT_RUN);
}

ChildProcess::~ChildProcess()
{
    send_signal(SIGTERM);
    send_signal(SIGCONT);
    if (!wait(TIME_TO_END))
        send_signal(SIGKILL);
    kill(-pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
}

// The child is reaped only by the destructor, so that until then its number cannot go to another process.
bool ChildProcess::is_running()
{
    siginfo_t info = {};
    if (!exit_code && waitid(P_PID, pid_, &info, WEXITED | WNOHANG | WNOWAIT) == 0 && info.si_pid == pid_)
        exit_code = info.si_status + (info.si_code == CLD_EXITED ? 0 : ENDED_BY_SIGNAL);
    return !exit_code;
}

void ChildProcess::send_signal(int signal)
{
    if (is_running())
        kill(pid_, signal);
}

std::optional<int> ChildProcess::wait(std::chrono::milliseconds limit)
{
    return wait_until([&] { return !is_running(); }, limit) ? exit_code : std::nullopt;
}

std::string ChildProcess::output() const
{
    return contents_of(output_file.get());
}

std::string ChildProcess::errors() const
{
    return contents_of(error_file.get());
}

}
