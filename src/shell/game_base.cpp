// The life of the main window, its loop and its frames.

#include "shell/game_base.h"

#include "core/product.h"
#include "core/registry.h"
#include "graphics/ticks.h"
#include "platform/modules.h"
#include "shell/skin_application.h"

namespace tarvesk {

namespace {

constexpr WORD PROGRAM_ICON = 116;
constexpr DWORD PAUSE_BETWEEN_FRAMES_MS = 10;

// In seconds. Animations always move on, and do not jump after a stall.
constexpr double SHORTEST_FRAME = 0.001;
constexpr double LONGEST_FRAME = 0.1;

void log_start_up(int stage)
{
    get_log() << long { get_ticks() } << " GameBase " << stage << "\n";
}

}

GameBase::GameBase(SkinApplication& owner, std::u16string_view name)
    : owner(owner)
    , application(GetModuleHandle(nullptr), name)
    , window_class(application.class_name(), application.instance_handle())
    , last_tick(get_ticks())
{
    read_registry_dword(VENDOR_KEY, SIP_PREFERENCE_VALUE, sip_preference);
    current = this;
    log_start_up(0);
    log_start_up(1);
    create_window();
}

void GameBase::create_window()
{
    HINSTANCE module = application.instance_handle();
    HICON icon = LoadIcon(module, MAKEINTRESOURCE(PROGRAM_ICON));
    HCURSOR arrow = LoadCursor(nullptr, MAKEINTRESOURCE(IDC_ARROW));
    log_start_up(2);
    if (!window_class.register_with(main_window_proc, CS_HREDRAW | CS_VREDRAW, icon, arrow))
        return;

    log_start_up(3);
    screen = get_screen_info();
    log_start_up(4);
    window_ = CreateWindowEx(0, window_class.name(), application.name().c_str(), WS_VISIBLE, 0, 0,
        screen.width, screen.height, nullptr, nullptr, module, nullptr);
    log_start_up(5);

    Application::release_instance_mutex();
    start_timer_frames();
}

GameBase::~GameBase()
{
    KillTimer(window_, FRAME_TIMER);
    current = nullptr;
    overlay.reset();
    display.reset();
    DestroyWindow(window_);
}

void GameBase::run_message_loop()
{
    for (;;) {
        if (is_paused() || !display) {
            if (!GetMessage(&last_message, nullptr, 0, 0))
                return;
        } else if (!PeekMessage(&last_message, nullptr, 0, 0, PM_REMOVE)) {
            frame();
            Sleep(PAUSE_BETWEEN_FRAMES_MS);
            continue;
        } else if (last_message.message == WM_QUIT) {
            return;
        }
        TranslateMessage(&last_message);
        DispatchMessage(&last_message);
    }
}

void GameBase::frame()
{
    advance_frame_clock();
    if (!owner.needs_redraw(true) || !display || !display->begin_frame())
        return;
    SurfaceRegion region = surface_region_of(&display->back_buffer());
    owner.render(region);
    display->present(0);
}

void GameBase::advance_frame_clock()
{
    const DWORD previous = std::exchange(last_tick, get_ticks());
    owner.update(clamp_double((last_tick - previous) * 0.001, SHORTEST_FRAME, LONGEST_FRAME));
}

void GameBase::bring_to_front()
{
    if (!IsWindowEnabled(window_))
        return;
    ShowWindow(window_, SW_RESTORE);
    SetForegroundWindow(window_);
}

}
