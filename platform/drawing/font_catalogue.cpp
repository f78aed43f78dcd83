/*
 * Chooses a typeface by family, boldness and slant. Faces added by the program are searched first,
 * and Fontconfig is asked only when none of them has the family. Its answers are remembered for
 * good, while the opened typefaces are held weakly, so a face can be opened again without another
 * query. AddFontResource fills the list of added faces, and all of this state lives in one
 * Catalogue.
 */
#include "drawing/font_catalogue.h"

#include "platform/drawing.h"
#include "platform/files.h"
#include "system/immortal.h"

#include <map>
#include <tuple>

#include <fontconfig/fontconfig.h>

namespace platform {

namespace {

constexpr const char* FALLBACK_FAMILY = "DejaVu Sans";

// A path, and the index of a face in that file.
using FaceFile = std::pair<std::string, int>;

struct Catalogue {
    // Oldest first.
    std::vector<std::shared_ptr<Typeface>> added;

    // What Fontconfig has answered, by family, bold and italic.
    std::map<std::tuple<std::string, bool, bool>, FaceFile> matches;

    // A typeface is closed with the last font that uses it.
    std::map<FaceFile, std::weak_ptr<Typeface>> opened;
};

using Config = std::unique_ptr<FcConfig, decltype(&FcConfigDestroy)>;
using Pattern = std::unique_ptr<FcPattern, decltype(&FcPatternDestroy)>;

const FcChar8* fontconfig_text(const char* text)
{
    return reinterpret_cast<const FcChar8*>(text);
}

// Case is ignored, so "tahoma" finds a face that calls itself "Tahoma".
bool is_of_family(const Typeface& typeface, const std::string& family)
{
    return FcStrCmpIgnoreCase(fontconfig_text(typeface.family().c_str()), fontconfig_text(family.c_str()))
        == 0;
}

// Scores one point each for matching boldness and slant. A score of 0 is still good enough, so an
// added family wins over installed ones even in the wrong style. On a tie the face added last is
// chosen.
std::shared_ptr<Typeface> find_added(const std::string& family, bool bold, bool italic)
{
    std::shared_ptr<Typeface> best;
    int best_score = 0;
    for (const auto& typeface : immortal<Catalogue>().added) {
        const int score = (typeface->is_bold() == bold) + (typeface->is_italic() == italic);
        if (is_of_family(*typeface, family) && score >= best_score) {
            best = typeface;
            best_score = score;
        }
    }
    return best;
}

// Fontconfig is loaded just for this. That takes a few milliseconds, and saves keeping more than half a
// megabyte for the sake of the two or three faces of a skin.
FaceFile ask_fontconfig(const std::string& family, bool bold, bool italic)
{
    const Config config(FcInitLoadConfigAndFonts(), FcConfigDestroy);
    const Pattern wanted(FcPatternCreate(), FcPatternDestroy);
    FcPatternAddString(wanted.get(), FC_FAMILY, fontconfig_text(family.c_str()));
    // A second family in the pattern is a weaker wish, which Fontconfig considers after the first.
    FcPatternAddString(wanted.get(), FC_FAMILY, fontconfig_text(FALLBACK_FAMILY));
    FcPatternAddInteger(wanted.get(), FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(wanted.get(), FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcPatternAddBool(wanted.get(), FC_SCALABLE, FcTrue);
    // Fontconfig expects both substitutions before a match: the first applies the configured
    // rules, the second fills in what the pattern leaves open.
    FcConfigSubstitute(config.get(), wanted.get(), FcMatchPattern);
    FcDefaultSubstitute(wanted.get());

    FcResult result = FcResultNoMatch;
    const Pattern match(FcFontMatch(config.get(), wanted.get(), &result), FcPatternDestroy);
    FcChar8* path = nullptr;
    int index = 0;
    if (!match || FcPatternGetString(match.get(), FC_FILE, 0, &path) != FcResultMatch)
        return {};
    FcPatternGetInteger(match.get(), FC_INDEX, 0, &index);
    // The path belongs to the match, so it is copied into the result before the match is
    // destroyed.
    return { reinterpret_cast<const char*>(path), index };
}

std::shared_ptr<Typeface> find_installed(const std::string& family, bool bold, bool italic)
{
    Catalogue& catalogue = immortal<Catalogue>();
    // The family is compared exactly here, so another spelling is asked about separately, but both
    // answers can lead to the same opened file. An empty answer is kept as well and not asked for
    // again.
    const auto [match, is_new] = catalogue.matches.try_emplace({ family, bold, italic });
    FaceFile& file = match->second;
    if (is_new)
        file = ask_fontconfig(family, bold, italic);

    // An entry that was never used and one whose last font is gone both count as expired and lead
    // to opening the file. A failed opening leaves the entry expired, so the next call tries
    // again.
    std::weak_ptr<Typeface>& known = catalogue.opened[file];
    auto typeface = known.expired() ? Typeface::open(file.first, file.second) : known.lock();
    known = typeface;
    return typeface;
}

// Empty when the file cannot be read whole.
std::vector<BYTE> read_device_file(LPCWSTR path)
{
    HANDLE file = CreateFile(
        path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return {};
    const DWORD size = GetFileSize(file, nullptr);
    std::vector<BYTE> bytes(size == INVALID_FILE_SIZE ? 0 : size);
    DWORD count = 0;
    // When the size is unknown, nothing is read and the count of 0 differs from INVALID_FILE_SIZE,
    // so this also ends with no bytes.
    if (!ReadFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &count, nullptr) || count != size)
        bytes.clear();
    CloseHandle(file);
    return bytes;
}

// It takes the place of an earlier face of the same family and style.
void add_typeface(const std::shared_ptr<Typeface>& typeface)
{
    auto& added = immortal<Catalogue>().added;
    // Fonts that already use the earlier face keep it alive through their own shared pointers;
    // only later searches find the new one.
    std::erase_if(added, [&](const std::shared_ptr<Typeface>& other) {
        return is_of_family(*other, typeface->family()) && other->is_bold() == typeface->is_bold()
            && other->is_italic() == typeface->is_italic();
    });
    added.push_back(typeface);
}

}

std::shared_ptr<Typeface> find_typeface(const std::string& family, bool bold, bool italic)
{
    std::shared_ptr<Typeface> added = find_added(family, bold, italic);
    return added ? added : find_installed(family, bold, italic);
}

}

int AddFontResource(LPCWSTR path)
{
    const auto file = std::make_shared<const std::vector<BYTE>>(platform::read_device_file(path));
    int count = 0;
    // One file can hold several faces. They are opened by index from 0 until there is none, so the
    // final count is also the number of faces opened.
    for (; const auto typeface = platform::Typeface::open(file, count); ++count)
        platform::add_typeface(typeface);
    return count;
}
