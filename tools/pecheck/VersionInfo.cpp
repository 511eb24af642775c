// Every block of the resource is: length, value length, type, a UTF-16 key,
// padding to four bytes, the value, padding, then child blocks up to the
// block's length.
#include "tools/pecheck/VersionInfo.h"

#include "tools/pecheck/ByteReader.h"

namespace pecheck {

namespace {

// Reads a version resource into its fixed file version and its StringFileInfo strings.
// ReadVersionInfo hands the bytes to a VersionReader, whose Read parses the root block, checks its
// key and signature, then walks three levels down: StringFileInfo, its tables, their strings.
// Errors collect in the shared ByteReader, so Read has to test failed() before it trusts a block
// or returns the result.
constexpr uint32_t kFixedInfoSignature = 0xfeef04bd;
constexpr uint16_t kFixedInfoBytes = 52;
constexpr uint16_t kTextValue = 1;
constexpr uint64_t kBlockHeaderBytes = 6;

// Rounds up to a multiple of four: 38 becomes 40, and 40 stays 40.
uint64_t Align4(uint64_t offset) { return (offset + 3) & ~uint64_t{3}; }

struct Block {
    std::string key;
    uint64_t value = 0;     // offset of the value
    uint64_t children = 0;  // offset of the first child
    uint64_t end = 0;
};

class VersionReader {
public:
    explicit VersionReader(const std::vector<uint8_t>& data) : reader_(data) {}

    Result<VersionInfo> Read() {
        const Block root = ReadBlock(0, reader_.size());
        // Tested before the key, because a rejected block comes back with an empty key and would
        // be reported as a wrong name.
        if (reader_.failed()) return Error{reader_.error()};
        if (root.key != "VS_VERSION_INFO") {
            return Error{"the version resource starts with \"" + root.key + "\", not VS_VERSION_INFO"};
        }
        VersionInfo info;
        if (reader_.U32(root.value, "the fixed file information") != kFixedInfoSignature) {
            return Error{reader_.failed() ? reader_.error()
                                             : "the fixed file information has no signature 0xfeef04bd"};
        }
        info.fileVersionMs = reader_.U32(root.value + 8, "the fixed file information");
        info.fileVersionLs = reader_.U32(root.value + 12, "the fixed file information");
        for (const Block& child : Children(root)) {
            if (child.key != "StringFileInfo") continue;
            for (const Block& table : Children(child)) {
                for (const Block& text : Children(table)) {
                    info.strings.push_back({table.key, text.key, reader_.Utf16String(text.value, text.end, "a version string")});
                }
            }
        }
        if (reader_.failed()) return Error{reader_.error()};
        return info;
    }

private:
    Block ReadBlock(uint64_t at, uint64_t parentEnd) {
        Block block;
        const uint16_t length = reader_.U16(at, "a version block");
        const uint16_t valueLength = reader_.U16(at + 2, "a version block");
        const uint16_t type = reader_.U16(at + 4, "a version block");
        // The six-byte minimum makes every accepted block advance the walk in Children, and the
        // upper bound keeps a child inside its parent.
        if (length < kBlockHeaderBytes || at + length > parentEnd) {
            reader_.Fail("the version block at offset " + Hex(at) + " has a length of " + std::to_string(length) +
                         " bytes, which does not fit its parent");
            return block;
        }
        block.end = at + length;
        block.key = reader_.Utf16String(at + kBlockHeaderBytes, block.end, "the key of a version block");
        // The 1 counts the key's terminator. For the root at offset 0, the 15-character key gives
        // 6 + 2 * 16 = 38, so the value starts at 40; with 52 value bytes the children start at
        // 92.
        block.value = Align4(at + kBlockHeaderBytes + 2 * (block.key.size() + 1));
        // Text values give their length in UTF-16 units, others in bytes.
        const uint64_t valueBytes = type == kTextValue ? 2 * uint64_t{valueLength} : valueLength;
        block.children = Align4(block.value + valueBytes);
        if (block.key == "VS_VERSION_INFO" && valueLength < kFixedInfoBytes) {
            reader_.Fail("the version resource's fixed file information is " + std::to_string(valueLength) +
                         " bytes, not " + std::to_string(kFixedInfoBytes));
        }
        return block;
    }

    std::vector<Block> Children(const Block& parent) {
        std::vector<Block> children;
        // Each child takes at least its header, so the walk ends.
        for (uint64_t at = parent.children; at < parent.end && !reader_.failed();) {
            children.push_back(ReadBlock(at, parent.end));
            // A block's length may leave out the padding after it: a child ending at 70 is
            // followed by one at 72.
            at = Align4(children.back().end);
        }
        // Drops partial results, so the loops in Read do nothing more and its last check returns
        // the error.
        if (reader_.failed()) children.clear();
        return children;
    }

    ByteReader reader_;
};

}  // namespace

Result<VersionInfo> ReadVersionInfo(const std::vector<uint8_t>& data) { return VersionReader(data).Read(); }

}  // namespace pecheck
