#include "core/log.h"

#include "core/log_file.h"
#include "core/null_stream.h"
#include "core/paths.h"
#include "core/product.h"
#include "core/registry.h"
#include "platform/processes.h"

#include <atomic>
#include <cstdlib>

namespace tarvesk {

namespace {

struct Log {
    CriticalSection switch_lock;
    std::atomic<bool> enabled = false;
    LogFile file;
    NullStream discard;
};

// Built before and destroyed after the module's other static objects, which may log.
[[gnu::init_priority(101)]] Log the_log;

}

OutputStream& get_log()
{
    DWORD value = 0;
    read_registry_dword(VENDOR_KEY, u"Log", value);
    const bool on = value != 0;

    const CriticalSection::Guard guard(the_log.switch_lock);
    if (the_log.enabled.exchange(on) != on) {
        if (on)
            the_log.file.open(u"/Temp/" + expand_path(u"%app_name%.txt"));
        else
            the_log.file.close();
    }
    if (on)
        return the_log.file;
    return the_log.discard;
}

bool is_log_enabled()
{
    return the_log.enabled;
}

void fatal_error(std::u16string_view where, std::u16string_view what)
{
    get_log() << "Rizav: " << what << " @ " << where << "\n";
    get_log().flush();
    // Whoever started the process should learn that it broke, not that it ended well.
    TerminateProcess(GetCurrentProcess(), EXIT_FAILURE);
    std::abort();
}

}
