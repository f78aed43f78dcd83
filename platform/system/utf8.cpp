/*
 * Converts between UTF-8 and UTF-16 one character at a time: take_character removes one from the
 * front of the text, and append encodes it at the end of the result. The argument types pick the
 * overloads for each encoding. Malformed input does not stop the conversion but yields U+FFFD.
 */
#include "platform/utf8.h"

#include "system/surrogates.h"

#include <bit>

namespace platform {

namespace {

constexpr char32_t REPLACEMENT = 0xFFFD;
constexpr char32_t LAST_CHARACTER = 0x10FFFF;

constexpr int MOST_CONTINUATIONS = 3;
constexpr int CONTINUATION_BITS = 6;
constexpr BYTE CONTINUATION_MARK = 0x80;
constexpr BYTE CONTINUATION_MASK = 0x3F;

// Both by the number of continuation bytes.
constexpr char32_t LEAST_CHARACTER[] = { 0, 0x80, 0x800, 0x10000 };
constexpr BYTE LEAD_MARK[] = { 0, 0xC0, 0xE0, 0xF0 };

// The text must not be empty.
template<typename Unit>
Unit take_unit(std::basic_string_view<Unit>& text)
{
    const Unit unit = text.front();
    text.remove_prefix(1);
    return unit;
}

char32_t take_character(std::u16string_view& text)
{
    const char32_t first = take_unit(text);
    if (!is_surrogate(first))
        return first;
    // Only the unit already taken is replaced; whatever follows a lone half stays for the next
    // call.
    if (is_low_surrogate(first) || text.empty() || !is_low_surrogate(text.front()))
        return REPLACEMENT;
    return combine_surrogates(first, take_unit(text));
}

char32_t take_character(std::string_view& text)
{
    const BYTE lead = take_unit(text);
    if (lead < CONTINUATION_MARK)
        return lead;
    // A lead byte starts with one more 1 bit than it has continuations: 0xE2 has three, so two
    // bytes follow. A count of 0 is a continuation byte without a lead.
    const int continuations = std::countl_one(lead) - 1;
    if (continuations == 0 || continuations > MOST_CONTINUATIONS)
        return REPLACEMENT;
    // Leaves the lead's own bits: 0xE2 gives 2, and with 0x82 and 0xAC the loop makes 0x82, then
    // 0x20AC.
    char32_t character = lead - LEAD_MARK[continuations];
    for (int i = 0; i < continuations; ++i) {
        // Looks before taking, so a byte that does not belong here can still start the next
        // character.
        if (text.empty() || std::countl_one(static_cast<BYTE>(text.front())) != 1)
            return REPLACEMENT;
        character = character << CONTINUATION_BITS | (take_unit(text) & CONTINUATION_MASK);
    }
    // Refuses forms longer than needed, such as 0xC0 0x80 for 0, along with encoded surrogates.
    if (character < LEAST_CHARACTER[continuations] || character > LAST_CHARACTER || is_surrogate(character))
        return REPLACEMENT;
    return character;
}

void append(std::string& text, char32_t character)
{
    int continuations = MOST_CONTINUATIONS;
    // Stops at 0 at the latest, where the least character is 0.
    while (character < LEAST_CHARACTER[continuations])
        --continuations;
    text += static_cast<char>(LEAD_MARK[continuations] | character >> (continuations * CONTINUATION_BITS));
    while (continuations-- > 0)
        text += static_cast<char>(
            CONTINUATION_MARK | (character >> (continuations * CONTINUATION_BITS) & CONTINUATION_MASK));
}

void append(std::u16string& text, char32_t character)
{
    if (character < FIRST_SUPPLEMENTARY) {
        text += static_cast<char16_t>(character);
        return;
    }
    // Leaves 20 bits for two halves: 0x1F600 becomes 0xF600, then 0xD83D and 0xDE00.
    character -= FIRST_SUPPLEMENTARY;
    text += static_cast<char16_t>(FIRST_HIGH_SURROGATE + (character >> SURROGATE_BITS));
    text += static_cast<char16_t>(FIRST_LOW_SURROGATE + character % (1 << SURROGATE_BITS));
}

template<typename Result, typename View>
Result convert(View text)
{
    Result result;
    while (!text.empty())
        append(result, take_character(text));
    return result;
}

}

std::string to_utf8(std::u16string_view text)
{
    return convert<std::string>(text);
}

std::u16string from_utf8(std::string_view text)
{
    return convert<std::u16string>(text);
}

}
