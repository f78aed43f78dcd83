#include "shell/application_listener.h"

#include "shell/skin_application.h"

namespace tarvesk {

void ApplicationListener::on_command_line(const std::u16string&)
{
    SkinApplication::instance()->bring_to_front();
}

}
