#pragma once
// Another gauge of the panel, outside this system, sharing the constants
// block: it attaches by name and writes raw text, as any gauge may.
#include <cstdint>
#include <string>

#include "platform/Platform.h"

namespace aditest {

class OtherGauge {
public:
    // Attaches to the block, creating it with `createBytes` if it is missing
    // (0: attach to an existing block only).
    explicit OtherGauge(uint32_t createBytes = 0);
    ~OtherGauge();
    OtherGauge(const OtherGauge&) = delete;
    OtherGauge& operator=(const OtherGauge&) = delete;

    bool attached() const { return view_.address != nullptr; }
    size_t viewBytes() const { return view_.bytes; }
    // Writes the text and a NUL from byte 0, or the raw bytes as given.
    void Write(const std::string& text);
    void WriteBytes(const std::string& bytes);
    // The text up to its NUL or the end of the view.
    std::string Text() const;

private:
    platform::SharedMappingHandle mapping_ = nullptr;
    platform::SharedView view_{nullptr, 0};
};

// Runs adi_block_writer, a process of its own, on this test's block: it
// writes the text as another gauge would, or with `crash` creates a small
// block, writes and ends without closing it. Returns its exit status.
int WriteFromAnotherProcess(const std::string& text, bool crash = false);

}  // namespace aditest
