// The pairs of code units in which wide text holds the characters beyond U+FFFF.
#pragma once

namespace platform {

constexpr char32_t FIRST_HIGH_SURROGATE = 0xD800;
constexpr char32_t FIRST_LOW_SURROGATE = 0xDC00;
constexpr char32_t LAST_SURROGATE = 0xDFFF;
constexpr char32_t FIRST_SUPPLEMENTARY = 0x10000;
constexpr int SURROGATE_BITS = 10;

constexpr bool is_surrogate(char32_t unit)
{
    return unit >= FIRST_HIGH_SURROGATE && unit <= LAST_SURROGATE;
}

// The second half of a pair.
constexpr bool is_low_surrogate(char32_t unit)
{
    return is_surrogate(unit) && unit >= FIRST_LOW_SURROGATE;
}

constexpr char32_t combine_surrogates(char32_t high, char32_t low)
{
    return FIRST_SUPPLEMENTARY + ((high - FIRST_HIGH_SURROGATE) << SURROGATE_BITS)
        + (low - FIRST_LOW_SURROGATE);
}

}
