#include "support/no_change_notifications.h"

#include <cerrno>
#include <cstddef>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <span>
#include <sys/inotify.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <vector>

namespace tarvesk::test {

namespace {

constexpr unsigned ALLOWED = SECCOMP_RET_ALLOW;

bool install(std::span<sock_filter> filter)
{
    const sock_fprog program = { static_cast<unsigned short>(filter.size()), filter.data() };
    return prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0
        && prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) == 0;
}

// Gives the answer to each of the system calls, and lets all others through.
bool answer_calls(const std::vector<unsigned>& calls, unsigned answer)
{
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

bool refuse_added_watches()
{
    constexpr unsigned AT_THE_LIMIT = SECCOMP_RET_ERRNO | ENOSPC;
    // The low half of the mask, on a little-endian host.
    constexpr std::size_t MASK = offsetof(seccomp_data, args) + 2 * sizeof(seccomp_data::args[0]);
    sock_filter filter[] = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_inotify_add_watch, 0, 3),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, MASK),
        BPF_JUMP(BPF_JMP | BPF_JSET | BPF_K, IN_MASK_ADD, 0, 1),
        BPF_STMT(BPF_RET | BPF_K, AT_THE_LIMIT),
        BPF_STMT(BPF_RET | BPF_K, ALLOWED),
    };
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

}
