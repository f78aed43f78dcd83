// A loaded skin with its pictures and fonts, and the dictionary of the user's language. The file stays in
// one buffer, and every look-up searches it in place without allocating.
#pragma once

#include "core/buffer.h"
#include "core/int_pair.h"
#include "core/key_value_file.h"
#include "graphics/font_handle.h"
#include "graphics/picture_value.h"
#include "graphics/rgba.h"
#include "graphics/screen_info.h"
#include "skin/skin_format.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tarvesk {

class SkinListener;

class Properties : public KeyValueFile {
public:
    Properties() = default;
    Properties(const Properties&) = delete;
    Properties& operator=(const Properties&) = delete;

    // On a screen of 192 dpi or more, points, pictures and fonts come out doubled. A failure leaves the
    // present skin in place; success invalidates every node, font and string handed out before.
    bool load_skin(std::u16string_view path, const ScreenInfo& screen);

    bool is_loaded() const { return header != nullptr; }

    // Null when the skin has no node of that name.
    const SkinNode* find_node(std::u16string_view name) const;

    const std::byte* data_at(int offset) const;

    // The node at one of the offsets in SkinNode::children.
    const SkinNode* node_at(int offset) const;

    // Each answers the fallback, unscaled, when the node is null or has no value of that type and key.
    int get_int(const SkinNode* node, std::u16string_view key, int fallback) const;
    const FontHandle* get_font(
        const SkinNode* node, std::u16string_view key, const FontHandle* fallback) const;
    IntPair get_point(const SkinNode* node, std::u16string_view key, IntPair fallback) const;
    const std::u16string& get_string(
        const SkinNode* node, std::u16string_view key, const std::u16string& fallback = NO_TEXT) const;
    PictureValue get_picture(
        const SkinNode* node, std::u16string_view key, const PictureValue& fallback = {}) const;
    Rgba get_color(const SkinNode* node, std::u16string_view key, Rgba fallback) const;

    // The objects that were built from this skin, oldest first.
    const std::vector<SkinListener*>& listeners() const { return listeners_; }

private:
    friend class PropertiesImpl;
    friend class SkinListener;

    static inline const std::u16string NO_TEXT;

    // The dictionary and the listeners stay with their objects.
    void swap_skin(Properties& other);

    const char16_t* text_at(int offset) const;
    IntPair scaled(int x, int y) const;

    template<typename Record>
    const Record* find_record(const SkinNode* node, std::u16string_view key) const;

    std::vector<SkinListener*> listeners_;
    Buffer data;
    const SkinHeader* header = nullptr;
    std::vector<PictureValue> pictures;
    std::vector<FontHandle> fonts;
    std::vector<std::u16string> strings;
    int scale_shift = 0;
};

}
