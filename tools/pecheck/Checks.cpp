/*
 * Compares a parsed PeImage with what a gauge module must be and turns each difference into a line
 * of text. The checks share no mutable state and leave the image as it is, so their order does not
 * matter. Exports, imports and bitmaps are compared in both directions: a loop over what the
 * module holds reports wrong or extra items and notes what it saw, then a loop over what is wanted
 * reports what was not seen. A bad item does not end these loops, so one run lists the others too.
 */
#include "tools/pecheck/Checks.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <set>

#include "tools/pecheck/BitmapInfo.h"
#include "tools/pecheck/ByteReader.h"
#include "tools/pecheck/VersionInfo.h"

namespace pecheck {

namespace {

const char* const kRecordExports[] = {"Linkage", "ImportTable"};
constexpr uint16_t kPaletteColours = 256;
constexpr uint32_t kPaletteEntryBytes = 4;

// Gives the first section that contains the RVA, or null when none does. The pointer leads into
// the image and is good only as long as the image's sections stay unchanged.
const Section* SectionOf(const PeImage& image, uint32_t rva) {
    for (const Section& section : image.sections) {
        if (section.Contains(rva)) return &section;
    }
    return nullptr;
}

// A named resource is shown in quotes and a numbered one in hex, so the name "101" cannot be
// mistaken for the id 101.
std::string ResourceName(const ResourceKey& key) { return key.named ? "\"" + key.name + "\"" : Hex(key.id); }

std::string Language(uint32_t language) {
    // "0x0409" and its terminator take seven bytes, so a 16-bit language fits. A larger value
    // would be cut short by snprintf, not written past the buffer.
    char text[8];
    std::snprintf(text, sizeof text, "0x%04x", language);
    return text;
}

}  // namespace

// An entry can earn several lines, for instance one for an unknown name and one for its executable
// section. A record that is forwarded or badly placed still counts as found, so the last loop does
// not call it missing as well.
Offences CheckExports(const PeImage& image) {
    Offences offences;
    std::set<std::string> found;
    for (const Export& entry : image.exports) {
        const std::string what =
            entry.name.empty() ? "ordinal " + std::to_string(entry.ordinal) : "`" + entry.name + "`";
        // An export by ordinal only has an empty name, which matches no record, so it never enters
        // the found set.
        const bool record = std::find(std::begin(kRecordExports), std::end(kRecordExports), entry.name) !=
                            std::end(kRecordExports);
        if (entry.name.empty()) {
            offences.push_back("exports ordinal " + std::to_string(entry.ordinal) + " without a name");
        } else if (!record) {
            offences.push_back("exports " + what + ", which is not one of the gauge's records");
        }
        if (record && !found.insert(entry.name).second) offences.push_back("exports " + what + " twice");
        if (!entry.forwarder.empty()) {
            offences.push_back("forwards export " + what + " to " + entry.forwarder);
            // A forwarded export's RVA leads to the text naming its target, not to data of this
            // module, so the section test would say nothing useful about it.
            continue;
        }
        const Section* section = SectionOf(image, entry.rva);
        if (section == nullptr) {
            offences.push_back("exports " + what + " at RVA " + Hex(entry.rva) + ", outside every section");
        } else if (section->executable()) {
            offences.push_back("exports " + what + " from executable section " + section->name +
                               ": it must be data, not code");
        }
    }
    for (const char* name : kRecordExports) {
        if (found.count(name) == 0) offences.push_back(std::string("does not export `") + name + "`");
    }
    return offences;
}

// Both sides are reduced to keys such as "kernel32.dll!Sleep" and compared as sets. The DLL part
// is lowered here and in ParseImportList, while the function name keeps its case, because Windows
// looks up exports by exact name.
Offences CheckImports(const PeImage& image, const std::vector<AllowedImport>& allowed, const std::string& kind) {
    Offences offences;
    std::map<std::string, const AllowedImport*> listed;  // "dll!function" of this kind
    for (const AllowedImport& entry : allowed) {
        // Entries for other kinds are left out before comparing, so a function listed only for
        // another kind is reported as not allowed, and its absence is not reported.
        if (entry.AllowsKind(kind)) listed.emplace(entry.dll + "!" + entry.function, &entry);
    }
    std::set<std::string> imported;
    for (const ImportedDll& dll : image.imports) {
        const std::string dllName = Lowercase(dll.dll);
        if (dll.functions.empty()) offences.push_back("imports " + dllName + " without any function");
        for (const ImportedFunction& function : dll.functions) {
            if (function.byOrdinal) {
                offences.push_back("imports " + dllName + " ordinal " + std::to_string(function.ordinal) +
                                   " by number: every import must be by name");
                // An import by number has no name to build a key from. If the list expects that
                // function by name, the last loop reports it as not imported too.
                continue;
            }
            const std::string key = dllName + "!" + function.name;
            imported.insert(key);
            if (listed.count(key) == 0) {
                offences.push_back("imports " + key + ", which the list does not allow for " + kind);
            }
        }
    }
    // The list must not grow stale: an entry that allows this kind, even through `all`, has to be
    // imported by the module. The map is sorted, so these lines come out in key order, not in the
    // list's order.
    for (const auto& [key, entry] : listed) {
        if (imported.count(key) == 0) {
            offences.push_back("the list names " + key + " for " + kind + " (line " + std::to_string(entry->line) +
                               "), but the module does not import it");
        }
    }
    return offences;
}

// Resources of other types are passed over. For a bitmap the language, size, depth and palette are
// tested one after another, so a single resource can give several lines.
Offences CheckBitmaps(const PeImage& image, const std::vector<ExpectedBitmap>& expected) {
    Offences offences;
    std::map<uint32_t, const ExpectedBitmap*> byId;
    for (const ExpectedBitmap& bitmap : expected) byId.emplace(bitmap.id, &bitmap);
    std::set<uint32_t> seen;
    for (const Resource& resource : image.resources) {
        if (resource.type.named || resource.type.id != kResourceTypeBitmap) continue;
        const std::string what = "bitmap " + ResourceName(resource.name);
        // The expected bitmaps are known by number only, so a named one goes straight to the end
        // iterator and is reported as unknown without a look at its id.
        const auto wanted = resource.name.named ? byId.end() : byId.find(resource.name.id);
        if (wanted == byId.end()) {
            offences.push_back(what + " is not one of the module's bitmaps");
            continue;
        }
        // The id is noted before the data is read, so a bitmap with an unreadable header is not
        // reported as missing too. The same id in a second language is a second resource and is
        // caught here.
        if (!seen.insert(resource.name.id).second) offences.push_back(what + " is there more than once");
        if (resource.language != kLanguageUsEnglish) {
            offences.push_back(what + " has language " + Language(resource.language) + ", not US English (0x0409)");
        }
        const Result<BitmapInfo> info = ReadBitmapResourceInfo(resource.data);
        if (!info) {
            offences.push_back(what + ": " + info.message());
            continue;
        }
        const ExpectedBitmap& file = *wanted->second;
        // Heights are compared with their sign: a top-down bitmap of height -64 does not match a
        // file of height 64.
        if (info->width != file.width || info->height != file.height) {
            offences.push_back(what + " is " + std::to_string(info->width) + "x" +
                               std::to_string(info->height) + ", but " + file.file + " is " +
                               std::to_string(file.width) + "x" + std::to_string(file.height));
        }
        if (info->bitsPerPixel != 8) {
            offences.push_back(what + " has " + std::to_string(info->bitsPerPixel) +
                               " bits per pixel, not 8");
        }
        // A count of 0 stands for the full palette at 8 bits per pixel, so both 0 and 256 are
        // accepted.
        if (info->coloursUsed != 0 && info->coloursUsed != kPaletteColours) {
            offences.push_back(what + " has " + std::to_string(info->coloursUsed) + " colours, not 256");
        } else if (resource.data.size() < uint64_t{info->headerSize} + kPaletteColours * kPaletteEntryBytes) {
            offences.push_back(what + " is too short to hold a palette of 256 colours");
        }
    }
    for (const ExpectedBitmap& bitmap : expected) {
        if (seen.count(bitmap.id) == 0) offences.push_back("has no bitmap " + Hex(bitmap.id) + " (" + bitmap.file + ")");
    }
    return offences;
}

// Counts the version resources first, then examines the language, the binary file version and the
// strings of the first one.
Offences CheckVersion(const PeImage& image) {
    Offences offences;
    std::vector<const Resource*> versions;
    for (const Resource& resource : image.resources) {
        if (!resource.type.named && resource.type.id == kResourceTypeVersion) versions.push_back(&resource);
    }
    if (versions.size() != 1) {
        offences.push_back("has " + std::to_string(versions.size()) + " version resources, not one");
        // With two or more, the first is still examined. With none, front() below would have
        // nothing to refer to.
        if (versions.empty()) return offences;
    }
    const Resource& resource = *versions.front();
    if (resource.language != kLanguageUsEnglish) {
        offences.push_back("the version resource has language " + Language(resource.language) +
                           ", not US English (0x0409)");
    }
    const Result<VersionInfo> info = ReadVersionInfo(resource.data);
    if (!info) {
        offences.push_back("the version resource cannot be read: " + info.message());
        return offences;
    }
    // Each half packs two 16-bit numbers, the higher one first: 0x00010000 is 1 and 0, and a low
    // half of 0 adds 0 and 0, which makes 1.0.0.0.
    if (info->fileVersionMs != 0x00010000 || info->fileVersionLs != 0) {
        const uint32_t ms = info->fileVersionMs;
        const uint32_t ls = info->fileVersionLs;
        offences.push_back("the version resource gives file version " + std::to_string(ms >> 16) + "." +
                           std::to_string(ms & 0xffff) + "." + std::to_string(ls >> 16) + "." +
                           std::to_string(ls & 0xffff) + ", not 1.0.0.0");
    }
    const std::pair<const char*, const char*> wanted[] = {{"FileDescription", "FS98 Gauge"}, {"FileVersion", "1.0"}};
    for (const auto& [key, value] : wanted) {
        const auto found = std::find_if(info->strings.begin(), info->strings.end(),
                                        [&](const VersionString& text) { return text.key == key; });
        if (found == info->strings.end()) {
            offences.push_back(std::string("the version resource has no ") + key);
        } else if (found->value != value) {
            offences.push_back(std::string("the version resource's ") + key + " is \"" + found->value + "\", not \"" +
                               value + "\"");
        }
    }
    return offences;
}

// Tests header fields only and reads no section data. Each field is tested on its own, so a wrong
// machine does not hide a wrong version.
Offences CheckHeaders(const PeImage& image) {
    Offences offences;
    if (image.machine != kMachineI386) offences.push_back("machine is " + Hex(image.machine) + ", not i386 (0x14c)");
    if ((image.characteristics & kCharacteristicDll) == 0) offences.push_back("is not a DLL");
    auto version = [](uint16_t major, uint16_t minor) { return std::to_string(major) + "." + std::to_string(minor); };
    if (image.majorOperatingSystemVersion != 4 || image.minorOperatingSystemVersion != 0) {
        offences.push_back("the operating system version is " +
                           version(image.majorOperatingSystemVersion, image.minorOperatingSystemVersion) +
                           ", not 4.0");
    }
    if (image.majorSubsystemVersion != 4 || image.minorSubsystemVersion != 0) {
        offences.push_back("the subsystem version is " +
                           version(image.majorSubsystemVersion, image.minorSubsystemVersion) + ", not 4.0");
    }
    // An image may carry fewer directories than the format allows, so the count is tested before
    // indexing. A directory counts as present when either its RVA or its size is not zero.
    if (image.directories.size() > kDirectoryThreadStorage &&
        (image.directories[kDirectoryThreadStorage].rva != 0 || image.directories[kDirectoryThreadStorage].size != 0)) {
        offences.push_back("has a TLS directory, which Windows before Vista does not set up for a library loaded at run time");
    }
    return offences;
}

Offences CheckNoDebugInformation(const PeImage& image) {
    Offences offences;
    for (const Section& section : image.sections) {
        // Matches the start of the name, so .debug_info and .debug$S are both found, while a name
        // with .debug further in is not.
        if (section.name.rfind(".debug", 0) == 0) offences.push_back("has debug section " + section.name);
    }
    if (image.directories.size() > kDirectoryDebug &&
        (image.directories[kDirectoryDebug].rva != 0 || image.directories[kDirectoryDebug].size != 0)) {
        offences.push_back("has a debug directory");
    }
    return offences;
}

}  // namespace pecheck
