// The correspondence between the device's virtual keys and X keysyms.
#pragma once

#include "platform/keys.h"

#include <X11/X.h>

namespace platform {

// What the key shows without modifiers on a US keyboard; NoSymbol when X has no such key.
KeySym keysym_of(BYTE virtual_key);

// 0 when the device has no such key. Both cases of a letter give the same key.
BYTE virtual_key_of(KeySym keysym);

}
