// The object that every process of the product has exactly one of: it knows the module and the
// application's name, owns the scheduler of active objects, and brackets the use of COM.
#pragma once

#include "core/active_scheduler.h"

namespace tarvesk {

class Application : public Singleton<Application> {
public:
    Application(HINSTANCE module, std::u16string_view name);
    ~Application();

    HINSTANCE instance_handle() const { return module; }
    const std::u16string& name() const { return name_; }

    // The class of the main window, by which a second copy of the program finds the first.
    const std::u16string& class_name() const { return class_name_; }

    CActiveScheduler& scheduler() const { return *scheduler_; }

    // The check for a running copy, made before anything is built. True when there is one; it has then
    // been given the command line or brought to the front, and the caller should end.
    //
    // Starting copies queue up at a mutex, so that a later one always finds the window of an earlier one.
    // The copy that goes on releases it as soon as its main window exists.
    static bool show_running_instance_open_bracket(
        std::u16string_view command_line, std::u16string_view name);
    static void release_instance_mutex();

private:
    static BOOL EnumProc(HWND window, LPARAM search);

    HINSTANCE module;
    std::u16string name_;
    std::u16string class_name_;
    std::unique_ptr<CActiveScheduler> scheduler_;
};

// A copy-data message needs some data, so this stands for an empty command line.
inline constexpr std::u16string_view EMPTY_COMMAND_LINE = u"%CommandLineEmpty%";

// Whether the device runs the Smartphone edition of the system.
bool is_smartphone();

}
