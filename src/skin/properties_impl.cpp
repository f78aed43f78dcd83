/*
 * Reads a skin file into the inherited members, in steps that depend on each other. The bytes are
 * read and checked first, then the string table is walked once to make the pictures, fonts and
 * strings in the order by which records index them. Setting header comes last and marks the skin
 * as loaded, so an early return leaves an object that Properties::load_skin discards.
 */
#include "skin/properties_impl.h"

#include "core/file.h"
#include "core/log.h"
#include "core/paths.h"
#include "core/stopwatch.h"
#include "graphics/bitmap_file.h"
#include "skin/skin_check.h"

namespace tarvesk {

namespace {

constexpr int DENSE_SCREEN_DPI = 192;
constexpr int DEFAULT_FONT_SIZE = 12;

}

PropertiesImpl::PropertiesImpl(std::u16string_view path, const ScreenInfo& screen)
{
    log_record_sizes();
    if (!read_file(path))
        return;
    // Must be known before the fonts are made, since add_font takes its scale from here.
    scale_shift = screen.dpi >= DENSE_SCREEN_DPI ? 1 : 0;

    const auto* file_header = reinterpret_cast<const SkinHeader*>(data_at(0));
    // Each call reads the text at offset and moves past its terminator: from 100, a text of three
    // units leads to 108. The three loops below share this one cursor, so their order must match
    // the table's.
    auto next_text = [this, offset = file_header->string_table]() mutable {
        const std::u16string_view text = text_at(offset);
        offset += static_cast<int>((text.size() + 1) * sizeof(char16_t));
        return text;
    };

    Stopwatch stopwatch;
    const std::u16string folder = directory_part(remove_trailing_separator(path));
    for (int i = 0; i < file_header->picture_count; ++i) {
        const std::u16string_view name = next_text();
        // One picture that fails makes the whole skin fail, as header is still null.
        if (!add_picture(folder, name)) {
            get_log() << "PropertiesImpl::PropertiesImpl picture failed to load {" << name << "}\n";
            return;
        }
        get_log() << "PropertiesImpl::PropertiesImpl picture load time=" << stopwatch.lap() << " {" << name
                  << "}\n";
    }
    for (int i = 0; i < file_header->font_count; ++i)
        add_font(next_text());
    for (int i = 0; i < file_header->string_count; ++i)
        strings.emplace_back(next_text());
    get_log() << "PropertiesImpl::PropertiesImpl fonts create time=" << stopwatch.lap() << "\n";
    header = file_header;
}

void PropertiesImpl::log_record_sizes()
{
    struct Line {
        const char* label;
        int size;
    };
    constexpr Line LINES[] = {
        { "sizeof(Node*4)=", sizeof(Node) * 4 },
        { "sizeof(IntegerNode*4)=", sizeof(IntegerNode) * 4 },
        { "sizeof(PointNode*4)=", sizeof(PointNode) * 4 },
        { "sizeof(Node)=", sizeof(Node) },
        { "sizeof(IntegerNode)=", sizeof(IntegerNode) },
        { "IntegerNode::Size=", sizeof(IntegerNode) },
        { "sizeof(PointNode)=", sizeof(PointNode) },
        { "PointNode::Size=", sizeof(PointNode) },
        { "sizeof(ColorNode)=", sizeof(ColorNode) },
        { "ColorNode::Size=", sizeof(ColorNode) },
        { "sizeof(StringNode)=", sizeof(StringNode) },
        { "StringNode::Size=", sizeof(StringNode) },
        { "sizeof(PictureNode)=", sizeof(PictureNode) },
        { "PictureNode::Size=", sizeof(PictureNode) },
    };
    for (const Line& line : LINES)
        get_log() << line.label << line.size << "\n";
}

bool PropertiesImpl::read_file(std::u16string_view path)
{
    File file(path, FileMode::Read);
    if (!file.is_open())
        return false;

    const int size = file.size();
    // Stays in place when the size is out of range, in which case nothing is allocated. Otherwise
    // find_flaw replaces it, with null if it finds nothing.
    const char* flaw = "it is too large";
    if (size >= 0 && size <= MAX_SKIN_BYTES) {
        data = Buffer(size);
        if (file.read(data.data(), size) != size) {
            get_log() << "Error: skin [" << path << "] failed to load\n";
            return false;
        }
        flaw = find_flaw(data.bytes());
    }
    // Otherwise nothing would tell why the skin did not load.
    if (flaw)
        get_log() << "Error: skin [" << path << "] is refused: " << flaw << "\n";
    return !flaw;
}

bool PropertiesImpl::add_picture(std::u16string_view folder, std::u16string_view name)
{
    // The name comes from the skin file, and one with a separator would read outside the skin's folder.
    if (has_separator(name))
        return false;
    pictures.push_back(load_565(join_path(folder, name)));
    // An empty size counts as a failed load. The picture stays in the list then, but the
    // constructor gives up on the skin.
    return pictures.back().image->size() != IntPair {};
}

// What the description leaves out keeps its default.
void PropertiesImpl::add_font(std::u16string_view description)
{
    // The last argument is 1 or 2, from a scale_shift of 0 or 1.
    FontDesc desc(u"Tahoma", DEFAULT_FONT_SIZE, 1 << scale_shift);
    desc.parse(description);
    fonts.push_back(make_font(desc));
}

}
