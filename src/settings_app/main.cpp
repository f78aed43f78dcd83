#include "platform/program.h"
#include "settings_app/settings_program.h"

int WinMain(HINSTANCE, HINSTANCE, LPWSTR command_line, int)
{
    return tarvesk::run_settings_program(command_line);
}
