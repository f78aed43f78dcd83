// The entry point of a build tool. The shared main() prints what it throws and exits with a failure.
#pragma once

#include <string>
#include <vector>

namespace tarvesk::tools {

// `arguments` leaves out the program's name.
void tool_main(const std::vector<std::string>& arguments);

}
