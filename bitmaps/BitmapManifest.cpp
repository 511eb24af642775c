/*
 * Reads a manifest's text into rows and stops at the first fault. ParseBitmapManifest walks the
 * lines and gives each row to ParseRow, which splits it into words and passes them to one small
 * parser per field. Those parsers only return false; ParseRow words the message, and
 * ParseBitmapManifest puts the source and line in front. A row joins the list only after its id
 * was looked up among the earlier rows, which keeps ids unique.
 */
#include "bitmaps/BitmapManifest.h"

#include <fstream>
#include <iterator>
#include <set>
#include <sstream>

namespace bitmaps {

using namespace frame;

namespace {

constexpr const char* kSkinFolder = "<skin>/";
constexpr int32_t kLargestResourceId = 0xFFFF;
constexpr int32_t kLargestSide = 0x7FFF;

// Counting '\r' as blank keeps it off the last word of a line that ends in CR LF, since the file
// is read in binary mode.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// The line's fields: the first `count` words, then the rest as one.
std::vector<std::string> Fields(const std::string& line, size_t count) {
    std::vector<std::string> fields;
    size_t at = 0;
    while (fields.size() < count) {
        while (at < line.size() && IsBlank(line[at])) ++at;
        // The line has run out of words, so fewer than `count` fields come back; ParseRow takes
        // that as an incomplete row.
        if (at == line.size()) break;
        const size_t start = at;
        while (at < line.size() && !IsBlank(line[at])) ++at;
        fields.push_back(line.substr(start, at - start));
    }
    return fields;
}

// A whole number of at most `largest`, written in digits of `base` (10 or 16) alone.
bool ParseNumber(const std::string& text, int base, int32_t largest, int32_t* value) {
    // Without this check an empty text would pass as 0, for instance the file field's neighbours
    // if a caller handed one over blank.
    if (text.empty()) return false;
    int64_t number = 0;
    for (char c : text) {
        int digit;
        if (c >= '0' && c <= '9') {
            digit = c - '0';
        } else if (base == 16 && c >= 'a' && c <= 'f') {
            digit = c - 'a' + 10;
        } else if (base == 16 && c >= 'A' && c <= 'F') {
            digit = c - 'A' + 10;
        } else {
            return false;
        }
        number = number * base + digit;
        // Checked after each digit, so `number` cannot overflow however long the text is. With a
        // largest of 65535, "65536" reaches 6553, then 6553 * 10 + 6 = 65536, and is refused.
        if (number > largest) return false;
    }
    *value = static_cast<int32_t>(number);
    return true;
}

bool ParseId(const std::string& text, int32_t* id) {
    // The prefix needs at least one digit after it: "0x1F" is read as 1 * 16 + 15 = 31, while a
    // bare "0x" goes to the decimal reader, which refuses the 'x'.
    const bool hex = text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
    // ParseNumber accepts 0, so it is refused here; *id is read only after a success has set it.
    return (hex ? ParseNumber(text.substr(2), 16, kLargestResourceId, id) : ParseNumber(text, 10, kLargestResourceId, id)) &&
           *id > 0;
}

bool ParseSide(const std::string& text, int32_t* side) { return ParseNumber(text, 10, kLargestSide, side) && *side > 0; }

bool ParseRole(const std::string& text, BitmapRole* role) {
    struct Name {
        const char* text;
        BitmapRole role;
    };
    constexpr Name kRoles[] = {{"background", BitmapRole::kBackground},
                               {"picture", BitmapRole::kPicture},
                               {"texture", BitmapRole::kTexture},
                               {"mask", BitmapRole::kMask}};
    for (const Name& name : kRoles) {
        if (text == name.text) {
            *role = name.role;
            return true;
        }
    }
    return false;
}

// The file field: an optional skin folder, then a name without angle brackets.
bool ParseFile(const std::string& text, ManifestBitmap* bitmap) {
    const std::string skin = kSkinFolder;
    // compare copes with a text shorter than the prefix. "<skin>/dial.bmp" sets perSkin and leaves
    // "dial.bmp" as the file.
    bitmap->perSkin = text.compare(0, skin.size(), skin) == 0;
    bitmap->file = bitmap->perSkin ? text.substr(skin.size()) : text;
    // A bare "<skin>/" fails as an empty name, and a misspelt prefix such as "<skn>/" fails on its
    // brackets instead of passing as a folder.
    return !bitmap->file.empty() && bitmap->file.find_first_of("<>") == std::string::npos;
}

Result<ManifestBitmap> ParseRow(const std::string& line) {
    // Five words are enough: the description after them is optional and is not checked.
    const std::vector<std::string> fields = Fields(line, 5);
    if (fields.size() < 5) return Error{"expected <id> <file> <width> <height> <role> [what it shows]"};
    ManifestBitmap bitmap{};
    if (!ParseId(fields[0], &bitmap.id)) return Error{"'" + fields[0] + "' is no resource id (1 to 0xFFFF)"};
    if (!ParseFile(fields[1], &bitmap)) return Error{"'" + fields[1] + "' is no file name"};
    if (!ParseSide(fields[2], &bitmap.size.width) || !ParseSide(fields[3], &bitmap.size.height)) {
        return Error{"'" + fields[2] + " " + fields[3] + "' is no size (1 to 32767 pixels a side)"};
    }
    if (!ParseRole(fields[4], &bitmap.role)) {
        return Error{"'" + fields[4] + "' is no role (background, picture, texture or mask)"};
    }
    return bitmap;
}

}  // namespace

// The pointer leads into `bitmaps`, so it holds only until that list changes.
const ManifestBitmap* BitmapManifest::Find(int32_t id) const {
    for (const ManifestBitmap& bitmap : bitmaps) {
        if (bitmap.id == id) return &bitmap;
    }
    return nullptr;
}

Size BitmapManifest::SizeOf(int32_t id) const {
    const ManifestBitmap* bitmap = Find(id);
    return bitmap != nullptr ? bitmap->size : Size{0, 0};
}

std::string BitmapManifest::Where(const ManifestBitmap& bitmap) const {
    return source + ":" + std::to_string(bitmap.line);
}

Result<BitmapManifest> ParseBitmapManifest(const std::string& text, const std::string& source) {
    BitmapManifest manifest{source, {}};
    std::istringstream lines(text);
    std::string line;
    // Skipped lines are counted too, so the numbers in messages match the file's own lines, from
    // 1.
    for (int number = 1; std::getline(lines, line); ++number) {
        const size_t start = line.find_first_not_of(" \t\r");
        if (start == std::string::npos || line[start] == '#') continue;
        const std::string where = source + ":" + std::to_string(number) + ": ";
        Result<ManifestBitmap> row = ParseRow(line);
        if (!row) return Error{where + row.message()};
        // Compares the parsed ids, so 0x10 and 16 are the same bitmap. The message quotes the id
        // as this line writes it.
        if (const ManifestBitmap* earlier = manifest.Find(row->id)) {
            return Error{where + "bitmap " + Fields(line, 1)[0] + " is listed on line " + std::to_string(earlier->line) + " already"};
        }
        row->line = number;
        manifest.bitmaps.push_back(*row);
    }
    // A text of nothing but blank lines and comments is a fault, not an empty manifest.
    if (manifest.bitmaps.empty()) return Error{source + ": lists no bitmaps"};
    return manifest;
}

Result<BitmapManifest> ReadBitmapManifest(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return Error{"cannot read the bitmap manifest " + path};
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return ParseBitmapManifest(text, path);
}

}  // namespace bitmaps
