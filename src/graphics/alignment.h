// Where text sits in its box.
#pragma once

namespace tarvesk {

enum class HAlign { LEFT, CENTER, RIGHT, JUSTIFY };
enum class VAlign { TOP, VCENTER, BOTTOM };

}
