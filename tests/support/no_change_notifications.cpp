/*
 * Puts seccomp filters on the calling process, small BPF programs that the kernel runs at its
 * system calls. The functions that refuse calls or end the process hand their filter to install,
 * while the counting one makes the seccomp call itself, for the listener that it returns. A
 * detached thread then answers what arrives at that listener and raises a counter shared with the
 * caller.
 */
#include "support/no_change_notifications.h"

#include <atomic>
#include <cerrno>
#include <cstddef>
#include <fcntl.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <span>
#include <sys/inotify.h>
#include <sys/ioctl.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace tarvesk::test {

namespace {

constexpr unsigned ALLOWED = SECCOMP_RET_ALLOW;

// The low half of a call's third argument, on a little-endian host: the flags of openat, the mask of
// inotify_add_watch.
constexpr std::size_t THIRD_ARGUMENT = offsetof(seccomp_data, args) + 2 * sizeof(seccomp_data::args[0]);

// Answers the calls of the number whose third argument has any of the bits, and lets all others through.
std::vector<sock_filter> answer_call_with_bits(unsigned call, unsigned bits, unsigned answer)
{
    // The last two numbers of a jump say how many instructions to skip when the test holds and
    // when it fails. Another call's number skips 3 and lands on the final ALLOWED; a third
    // argument without the bits skips 1 and lands there too.
    return {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, call, 0, 3),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, THIRD_ARGUMENT),
        BPF_JUMP(BPF_JMP | BPF_JSET | BPF_K, bits, 0, 1),
        BPF_STMT(BPF_RET | BPF_K, answer),
        BPF_STMT(BPF_RET | BPF_K, ALLOWED),
    };
}

bool install(std::span<sock_filter> filter)
{
    const sock_fprog program = { static_cast<unsigned short>(filter.size()), filter.data() };
    // Without the no-new-privileges bit, the kernel takes a filter from a privileged process only,
    // so it is set first.
    return prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0
        && prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) == 0;
}

std::atomic<int>& folder_readings()
{
    static std::atomic<int> count = 0;
    return count;
}

// Counts each call that the filter hands over, and lets it go on as asked.
void count_handed_over_calls(int listener)
{
    for (;;) {
        // The kernel wants this structure zeroed, so each round starts with a fresh one.
        seccomp_notif call = {};
        if (ioctl(listener, SECCOMP_IOCTL_NOTIF_RECV, &call) != 0) {
            // A signal, or a caller that went away before its call was fetched, is no reason to
            // stop listening.
            if (errno == EINTR || errno == ENOENT)
                continue;
            return;
        }
        // Counted before the answer, while the caller is still held in openat, so its own count is
        // up to date when the call returns.
        ++folder_readings();
        seccomp_notif_resp answer = {};
        answer.id = call.id;
        answer.flags = SECCOMP_USER_NOTIF_FLAG_CONTINUE;
        ioctl(listener, SECCOMP_IOCTL_NOTIF_SEND, &answer);
    }
}

// Gives the answer to each of the system calls, and lets all others through.
bool answer_calls(const std::vector<unsigned>& calls, unsigned answer)
{
    // The call number stays loaded for all comparisons; a mismatch skips the one return after it.
    // Two calls make 1 + 2 * 2 + 1 = 6 instructions.
    std::vector<sock_filter> filter = { BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)) };
    for (const unsigned call : calls) {
        filter.push_back(BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, call, 0, 1));
        filter.push_back(BPF_STMT(BPF_RET | BPF_K, answer));
    }
    filter.push_back(BPF_STMT(BPF_RET | BPF_K, ALLOWED));
    return install(filter);
}

}

bool refuse_change_notifications()
{
    return answer_calls(
        {
            __NR_inotify_init1,
#ifdef __NR_inotify_init
            __NR_inotify_init,
#endif
        },
        SECCOMP_RET_ERRNO | EMFILE);
}

bool refuse_added_watches(int answer)
{
    // The IN_MASK_ADD bit alone decides: a watch asked for without it goes through.
    std::vector<sock_filter> filter = answer_call_with_bits(
        __NR_inotify_add_watch, IN_MASK_ADD, SECCOMP_RET_ERRNO | static_cast<unsigned>(answer));
    return install(filter);
}

bool end_at_the_next_folder_reading()
{
    return answer_calls(
        {
            __NR_getdents64,
#ifdef __NR_getdents
            __NR_getdents,
#endif
        },
        SECCOMP_RET_KILL_PROCESS);
}

bool refuse_statx()
{
    return answer_calls({ __NR_statx }, SECCOMP_RET_ERRNO | EPERM);
}

bool count_folder_readings()
{
    std::vector<sock_filter> filter = answer_call_with_bits(__NR_openat, O_DIRECTORY, SECCOMP_RET_USER_NOTIF);
    const sock_fprog program = { static_cast<unsigned short>(filter.size()), filter.data() };
    if (prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0)
        return false;
    const auto listener = static_cast<int>(
        syscall(__NR_seccomp, SECCOMP_SET_MODE_FILTER, SECCOMP_FILTER_FLAG_NEW_LISTENER, &program));
    if (listener < 0)
        return false;
    std::thread(count_handed_over_calls, listener).detach();
    return true;
}

int folder_readings_so_far()
{
    return folder_readings();
}

}
