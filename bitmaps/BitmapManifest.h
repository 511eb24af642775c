#pragma once
// A gauge's bitmap manifest, bitmaps/<gauge>/manifest.txt: the one list of
// the gauge's bitmaps, which the build (cmake/BitmapManifest.cmake), the
// bitmap generator and the tests all read.
//
// One line per bitmap, its fields separated by spaces or tabs:
//
//   <id> <file> <width> <height> <role> [what the picture shows]
//
// - id: the resource id, decimal or 0x hexadecimal;
// - file: the bitmap file under the manifest's folder; a leading "<skin>/"
//   stands for each skin's folder, so the row has one file per skin;
// - width, height: the size in pixels, each from 1 up;
// - role: how the picture is drawn: `background` (the root image, opaque,
//   pure black allowed), `picture` (drawn on the pure black key), `texture`
//   (a sprite's opaque texture) or `mask` (where a slide or sprite shows).
//
// Blank lines and lines starting with '#' are skipped. Every other line must
// be a row, and no id may appear twice. The build's reader also refuses ';',
// '[' and ']' anywhere in the file, since CMake's lists cannot carry them.
#include <cstdint>
#include <string>
#include <vector>

#include "base/Result.h"
#include "frame/Elements.h"

namespace bitmaps {

enum class BitmapRole { kBackground, kPicture, kTexture, kMask };

struct ManifestBitmap {
    int32_t id;
    std::string file;  // under the manifest's folder, or under each skin's folder there
    bool perSkin;      // the file is one per skin
    frame::Size size;
    BitmapRole role;
    int line;  // where the row stands in its manifest

    // The file of the given skin, relative to the manifest's folder.
    std::string PathIn(const std::string& skin) const { return perSkin ? skin + "/" + file : file; }
};

struct BitmapManifest {
    std::string source;  // the manifest's file name, for messages
    std::vector<ManifestBitmap> bitmaps;  // in the order of the file

    // The row of the id, or null.
    const ManifestBitmap* Find(int32_t id) const;
    // The size of the id's bitmap; {0, 0} for an id the manifest does not list.
    frame::Size SizeOf(int32_t id) const;
    // "<source>:<line>", for a message about the row.
    std::string Where(const ManifestBitmap& bitmap) const;
};

// Reads a manifest's text; `source` names it in the messages, which give the
// line of the first fault.
Result<BitmapManifest> ParseBitmapManifest(const std::string& text, const std::string& source);
Result<BitmapManifest> ReadBitmapManifest(const std::string& path);

}  // namespace bitmaps
