#include "support/fixture_skin.h"

#include "skin_compiler/skin_compiler.h"

#include <algorithm>

namespace tarvesk::test {

std::u16string compile_fixture_skin(const TestDevice& device, const std::string& source)
{
    const std::filesystem::path skin = PRODUCT / "skins/bin/default.skin";
    tools::compile_skin(source, device.folder() / "fixture.yaml", device.folder() / skin);

    std::u16string device_path = ("/" / skin).u16string();
    std::replace(device_path.begin(), device_path.end(), u'/', u'\\');
    return device_path;
}

}
