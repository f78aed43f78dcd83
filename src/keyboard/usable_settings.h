// settings.txt may hold any number at all. These answer the values that could do harm, brought into a range
// that the keyboard can work with; a sensible value comes back unchanged.
#pragma once

#include "keyboard/model/zoom_settings.h"

namespace tarvesk {

// From a sixteenth to 32. A scale below 1 shrinks the board instead of enlarging it.
double usable_zoom_scale(const ZoomSettings& settings);

// Never so short that a held key floods the program that it types into.
double usable_repeat_interval(const ZoomSettings& settings);

// Before the density factor. (0, 0) stands for no lens.
IntPair usable_lens_size(const ZoomSettings& settings);

// A radius of 0 fills the lens with the colour at its centre, and a negative one turns it about its centre.
double usable_glass_radius(const ZoomSettings& settings);

}
