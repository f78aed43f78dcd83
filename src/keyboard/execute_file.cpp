#include "keyboard/execute_file.h"

#include "core/log.h"
#include "core/paths.h"
#include "core/product.h"
#include "platform/processes.h"
#include "platform/windows.h"

namespace tarvesk {

namespace {

// The size of the record on the device.
constexpr DWORD SHELLEXECUTEINFO_SIZE = 60;

}

bool execute_file(const std::u16string& file, const std::u16string& parameters)
{
    const std::u16string path = expand_path(file);
    get_log() << "execute_file(" << path << "} {" << parameters << ")\n";
    SHELLEXECUTEINFO request = {
        .cbSize = SHELLEXECUTEINFO_SIZE,
        .fMask = SEE_MASK_NOCLOSEPROCESS,
        .lpVerb = u"open",
        .lpFile = path.c_str(),
        .lpParameters = parameters.c_str(),
        .nShow = SW_SHOWNORMAL,
    };
    if (!ShellExecuteEx(&request))
        return false;
    CloseHandle(request.hProcess);
    return true;
}

void start_settings_program()
{
    execute_file(install_path(u"Cogwell.exe"), u"");
}

}
