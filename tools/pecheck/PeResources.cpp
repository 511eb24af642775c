// The resource tree: a directory of types, under each a directory of names,
// under each a directory of languages whose entries point at the data.
// Offsets inside the tree count from the tree's start.
#include <set>

#include "tools/pecheck/PeLayout.h"

namespace pecheck {

namespace {

constexpr uint32_t kSubdirectoryFlag = 0x80000000;
constexpr uint32_t kNamedEntryFlag = 0x80000000;
constexpr int kLanguageLevel = 2;

class ResourceTreeReader {
public:
    ResourceTreeReader(PeLayout& layout, uint64_t treeStart, std::vector<Resource>& resources)
        : layout_(layout), reader_(layout.reader), treeStart_(treeStart), resources_(resources),
          bytesLeft_(layout.reader.size()) {}

    // Reads the directory at `offset` of the tree; `path` holds the keys of
    // the directories above it (type, then name).
    bool ReadDirectory(uint32_t offset, int level, std::vector<ResourceKey>& path) {
        // Each directory of a tree has one parent: one reached twice is a loop
        // (or a shared subtree, which would multiply the work).
        if (!visited_.insert(offset).second) {
            reader_.Fail("the resource directory at tree offset " + Hex(offset) + " is reached twice (a loop)");
            return false;
        }
        const uint64_t at = treeStart_ + offset;
        const uint32_t entryCount =
            uint32_t{reader_.U16(at + 12, "a resource directory")} + reader_.U16(at + 14, "a resource directory");
        for (uint32_t i = 0; i < entryCount; ++i) {
            const uint64_t entry = at + 16 + 8 * uint64_t{i};
            const uint32_t nameField = reader_.U32(entry, "a resource directory entry");
            const uint32_t target = reader_.U32(entry + 4, "a resource directory entry");
            if (reader_.failed()) return false;
            ResourceKey key;
            if ((nameField & kNamedEntryFlag) != 0) {
                key.named = true;
                const uint64_t name = treeStart_ + (nameField & ~kNamedEntryFlag);
                key.name = reader_.Utf16Counted(name + 2, reader_.U16(name, "a resource name"), "a resource name");
            } else {
                key.id = nameField;
            }
            const bool subdirectory = (target & kSubdirectoryFlag) != 0;
            if (subdirectory != (level < kLanguageLevel)) {
                reader_.Fail(subdirectory ? "the resource tree is deeper than type, name and language"
                                          : "a resource data entry stands above the language level of the tree");
                return false;
            }
            if (subdirectory) {
                path.push_back(key);
                if (!ReadDirectory(target & ~kSubdirectoryFlag, level + 1, path)) return false;
                path.pop_back();
            } else if (!ReadData(target, path, key.id)) {
                return false;
            }
        }
        return !reader_.failed();
    }

private:
    bool ReadData(uint32_t offset, const std::vector<ResourceKey>& path, uint32_t language) {
        const uint64_t at = treeStart_ + offset;
        const uint32_t dataRva = reader_.U32(at, "a resource data entry");
        const uint32_t size = reader_.U32(at + 4, "a resource data entry");
        if (reader_.failed()) return false;
        // Sound resources do not overlap, so together they are no larger
        // than the file; entries sharing data would multiply the memory.
        if (size > bytesLeft_) {
            reader_.Fail("the resource data add up to more than the file holds (data entry at tree offset " +
                         Hex(offset) + ")");
            return false;
        }
        bytesLeft_ -= size;
        const std::optional<uint64_t> data = layout_.FileOffset(dataRva, "resource data");
        if (!data) return false;
        resources_.push_back(Resource{path[0], path[1], language, reader_.Copy(*data, size, "resource data")});
        return !reader_.failed();
    }

    PeLayout& layout_;
    ByteReader& reader_;
    uint64_t treeStart_;
    std::vector<Resource>& resources_;
    uint64_t bytesLeft_;
    std::set<uint32_t> visited_;
};

}  // namespace

bool ReadResources(PeLayout& layout, const DataDirectory& directory, std::vector<Resource>& resources) {
    if (directory.rva == 0 && directory.size == 0) return true;
    const std::optional<uint64_t> treeStart = layout.FileOffset(directory.rva, "the resource directory");
    if (!treeStart) return false;
    std::vector<ResourceKey> path;
    return ResourceTreeReader(layout, *treeStart, resources).ReadDirectory(0, 0, path);
}

}  // namespace pecheck
