#include "shell/application.h"

#include "platform/com.h"
#include "platform/synchronization.h"
#include "platform/system.h"
#include "platform/windows.h"

#include <array>
#include <utility>

namespace tarvesk {

namespace {

// A copy that takes longer than this to open its window has hung, and is not waited for.
constexpr DWORD START_UP_PATIENCE_MS = 5000;

constexpr int CLASS_NAME_CAPACITY = 40;

struct InstanceSearch {
    std::u16string_view command_line;
    std::u16string_view name;
    std::u16string class_name;
    bool found = false;
};

// Never closed by a copy that ends at once: the system releases it with the process.
HANDLE instance_mutex = nullptr;

std::u16string class_name_for(std::u16string_view name)
{
    return make_text(u"ZuriduvClass_", name);
}

template<int capacity>
std::u16string read_window_string(int (*read)(HWND, LPWSTR, int), HWND window)
{
    std::array<char16_t, capacity> text = {};
    const int length = read(window, text.data(), capacity);
    return { text.data(), static_cast<size_t>(length) };
}

void send_command_line(HWND window, std::u16string_view command_line)
{
    const std::u16string_view text = command_line.empty() ? EMPTY_COMMAND_LINE : command_line;
    const COPYDATASTRUCT data = {
        .dwData = 0,
        .cbData = static_cast<DWORD>(text.size() * sizeof(char16_t)),
        .lpData = text.data(),
    };
    SendMessage(window, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data));
}

}

Application::Application(HINSTANCE module, std::u16string_view name)
    : module(module)
    , name_(name)
    , class_name_(class_name_for(name))
{
    CoInitializeEx(nullptr, 0);
    scheduler_ = std::make_unique<CActiveScheduler>(class_name_, module);
}

Application::~Application()
{
    scheduler_.reset();
    release_instance_mutex();
    CoUninitialize();
}

bool Application::show_running_instance_open_bracket(
    std::u16string_view command_line, std::u16string_view name)
{
    get_log() << "Application::show_running_instance_open_bracket cmd_line=" << command_line << "\n";
    InstanceSearch search = { command_line, name, class_name_for(name) };

    release_instance_mutex();
    instance_mutex = CreateMutex(nullptr, FALSE, search.class_name.c_str());
    if (!instance_mutex) {
        get_log() << "Application::show_running_instance_open_bracket mutex==0\n";
        return false;
    }
    WaitForSingleObject(instance_mutex, START_UP_PATIENCE_MS);

    EnumWindows(EnumProc, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

BOOL Application::EnumProc(HWND window, LPARAM parameter)
{
    InstanceSearch& search = *reinterpret_cast<InstanceSearch*>(parameter);
    const std::u16string class_name = read_window_string<CLASS_NAME_CAPACITY>(GetClassName, window);
    if (GetParent(window))
        return TRUE;

    if (class_name == search.class_name) {
        get_log() << "Application::EnumProc window found hwnd=" << reinterpret_cast<long>(window) << " 1\n";
        send_command_line(window, search.command_line);
        get_log() << "Application::EnumProc window found 2\n";
    } else if (class_name == u"Dialog"
        && read_window_string<MAX_PATH>(GetWindowText, window) == search.name) {
        get_log() << "Application::EnumProc window found 2\n";
        SetForegroundWindow(window);
    } else {
        return TRUE;
    }
    search.found = true;
    return FALSE;
}

void Application::release_instance_mutex()
{
    if (!instance_mutex)
        return;
    ReleaseMutex(instance_mutex);
    CloseHandle(std::exchange(instance_mutex, nullptr));
}

bool is_smartphone()
{
    static const bool smartphone = [] {
        std::array<char16_t, 200> type = {};
        if (!SystemParametersInfo(SPI_GETPLATFORMTYPE, sizeof(type), type.data(), 0))
            type = {};
        get_log() << "static_capability_is_smartphone=" << type.data() << "\n";
        return to_lower(type.data()) == u"smartphone";
    }();
    return smartphone;
}

}
