#pragma once
// What the reader tests share: a load over a file and over memory, which must
// agree, and the check that a call left no global-memory block behind.
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "platform/posix/PlatformControl.h"
#include "sound/WavReader.h"
#include "tests/sound/WavBuilder.h"

namespace wavtest {

struct Loaded {
    WavResult result = 0;
    uint32_t dataBytes = 0;
    WavFormat* format = nullptr;
    uint8_t* data = nullptr;
};

inline std::string TempPath(const std::string& name) {
    return testing::TempDir() + "wavtest-" + std::to_string(::getpid()) + "-" + name + ".wav";
}

enum class Source { File, Memory };
inline const char* SourceName(Source source) { return source == Source::File ? "file" : "memory"; }

inline Loaded Load(const Bytes& bytes, Source source, const std::string& name) {
    Loaded loaded;
    if (source == Source::Memory) {
        loaded.result = WavLoadMemory(bytes.data(), bytes.size(), &loaded.dataBytes, &loaded.format, &loaded.data);
        return loaded;
    }
    const std::string path = TempPath(name);
    EXPECT_TRUE(WriteFile(path, bytes)) << path;
    loaded.result = WavLoadFile(path.c_str(), &loaded.dataBytes, &loaded.format, &loaded.data);
    std::remove(path.c_str());
    return loaded;
}

inline void Release(Loaded& loaded) {
    if (loaded.format != nullptr) platform::GlobalFreeBlock(loaded.format);
    if (loaded.data != nullptr) platform::GlobalFreeBlock(loaded.data);
    loaded = Loaded{};
}

// Names each row's test after the row.
struct RowName {
    template <typename Row>
    std::string operator()(const testing::TestParamInfo<Row>& row) const {
        return row.param.name;
    }
};

// Counts the global-memory blocks that a test leaves behind.
class BlockLeakCheck {
public:
    BlockLeakCheck() : before_(platform::LiveGlobalBlocks()) {}
    ~BlockLeakCheck() {
        platform::FailGlobalAllocations(0, 0);
        EXPECT_EQ(platform::LiveGlobalBlocks(), before_) << "global-memory blocks left behind";
    }
    BlockLeakCheck(const BlockLeakCheck&) = delete;
    BlockLeakCheck& operator=(const BlockLeakCheck&) = delete;

private:
    size_t before_;
};

}  // namespace wavtest
