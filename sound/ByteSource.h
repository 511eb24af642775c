#pragma once
// What the RIFF reader reads from: a file and a memory buffer (and a fuzzer's
// input) feed the same code.
#include <cstddef>
#include <cstdint>

#include "platform/Platform.h"

namespace riff {

class ByteSource {
public:
    virtual ~ByteSource() = default;
    virtual uint64_t SizeBytes() const = 0;
    // Copies up to `bytes` from `offset`; fewer only at the end. -1 when the
    // read fails.
    virtual int64_t ReadAt(uint64_t offset, void* destination, size_t bytes) = 0;
};

// Bytes that the caller keeps alive for as long as the source is used.
class MemorySource final : public ByteSource {
public:
    MemorySource(const void* bytes, size_t size) : bytes_(static_cast<const uint8_t*>(bytes)), size_(size) {}
    uint64_t SizeBytes() const override { return size_; }
    int64_t ReadAt(uint64_t offset, void* destination, size_t bytes) override;

private:
    const uint8_t* bytes_;
    size_t size_;
};

// A file opened through the platform; the source closes it.
class FileSource final : public ByteSource {
public:
    explicit FileSource(platform::FileHandle file) : file_(file), size_(platform::FileSizeBytes(file)) {}
    ~FileSource() override { platform::CloseFile(file_); }
    FileSource(const FileSource&) = delete;
    FileSource& operator=(const FileSource&) = delete;
    uint64_t SizeBytes() const override { return size_; }
    int64_t ReadAt(uint64_t offset, void* destination, size_t bytes) override {
        return platform::ReadFileAt(file_, offset, destination, bytes);
    }

private:
    platform::FileHandle file_;
    uint64_t size_;
};

}  // namespace riff
