// Another process of the panel: writes a text into the shared constants
// block, as a gauge of another simulator process would. With --crash it
// creates a small block of its own, writes, and ends without closing it.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "frame/SharedBlock.h"
#include "tests/adi/OtherGauge.h"
#include "tests/adi/TestEnvironment.h"

namespace {

constexpr uint32_t kCrashedBlockBytes = 100;

int WriteAndCrash(const std::string& text) {
    const platform::SharedView view =
        platform::MapSharedView(platform::CreateSharedMapping(frame::kSharedBlockName, kCrashedBlockBytes));
    if (view.address == nullptr || view.bytes <= text.size()) return 1;
    std::memcpy(view.address, text.c_str(), text.size() + 1);
    std::_Exit(0);  // neither unmapped nor closed: the system must clean up
}

int Write(const std::string& text) {
    aditest::OtherGauge other;
    if (!other.attached()) {
        std::fprintf(stderr, "adi_block_writer: the shared constants block does not exist\n");
        return 1;
    }
    other.Write(text);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const bool crash = argc == 4 && std::strcmp(argv[1], "--crash") == 0;
    if (argc != 3 && !crash) {
        std::fprintf(stderr, "usage: adi_block_writer [--crash] SHARED-NAME-PREFIX TEXT\n");
        return 2;
    }
    aditest::UseOwnSharedNames(argv[argc - 2]);
    return crash ? WriteAndCrash(argv[argc - 1]) : Write(argv[argc - 1]);
}
