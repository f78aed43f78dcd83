// The skin compiler as a program.

#include "common/host_files.h"
#include "common/tool_main.h"
#include "skin_compiler/skin_compiler.h"

namespace tarvesk::tools {

void tool_main(const std::vector<std::string>& arguments)
{
    if (arguments.size() != 2)
        throw std::invalid_argument("usage: skin-compiler SOURCE.yaml OUTPUT.skin");
    compile_skin(read_file(arguments[0]), arguments[0], arguments[1]);
}

}
