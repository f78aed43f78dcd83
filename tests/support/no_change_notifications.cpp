#include "support/no_change_notifications.h"

#include <cerrno>
#include <cstddef>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <span>
#include <sys/inotify.h>
#include <sys/prctl.h>
#include <sys/syscall.h>

namespace tarvesk::test {

namespace {

constexpr unsigned ALLOWED = SECCOMP_RET_ALLOW;

bool install(std::span<sock_filter> filter)
{
    const sock_fprog program = { static_cast<unsigned short>(filter.size()), filter.data() };
    return prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0
        && prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) == 0;
}

}

bool refuse_change_notifications()
{
    constexpr unsigned AT_THE_LIMIT = SECCOMP_RET_ERRNO | EMFILE;
    sock_filter filter[] = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_inotify_init1, 0, 1),
        BPF_STMT(BPF_RET | BPF_K, AT_THE_LIMIT),
#ifdef __NR_inotify_init
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_inotify_init, 0, 1),
        BPF_STMT(BPF_RET | BPF_K, AT_THE_LIMIT),
#endif
        BPF_STMT(BPF_RET | BPF_K, ALLOWED),
    };
    return install(filter);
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

}
