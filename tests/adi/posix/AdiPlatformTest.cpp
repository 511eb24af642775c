// What only the Linux platform library lets a test see: the window the sounds
// were loaded for, and the process's mappings and memory over a long flight.
#include <fstream>
#include <sstream>
#include <string>

#include "platform/posix/PlatformControl.h"
#include "tests/adi/AdiHost.h"
#include "tests/adi/OtherGauge.h"

namespace {

using aditest::AdiHost;

class AdiOnLinux : public AdiHost {};

TEST_F(AdiOnLinux, SoundsAreLoadedForTheMainWindowAndAFailedOneStaysSilent) {
    std::vector<std::pair<platform::WindowHandle, std::string>> boxes;
    platform::SetMessageBoxEcho(false);
    // The hook and the allocation failure must both be in place before Start, which loads the
    // sounds.
    platform::SetMessageBoxHook([&](platform::WindowHandle owner, const std::string&, const std::string& caption,
                                    uint32_t) {
        boxes.emplace_back(owner, caption);
        return 1;
    });
    platform::FailGlobalAllocations(0, 1);  // the first sound's load fails
    Start();
    // The hook holds a reference to the local boxes, so it is removed before the first ASSERT that
    // could leave the test.
    platform::SetMessageBoxHook(nullptr);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].first, aditest::SoundWindow()) << "the window of class FS98MAIN owns the message";
    EXPECT_EQ(boxes[0].second, "Soundlib-Fehler");

    Frames(30);
    aditest::OtherGauge other;
    other.Write("200");
    const size_t played = PlayedCount();
    for (double feet : {1500.0, 150.0}) {
        FlyAt(feet);
        ToNextEvaluation();
    }
    // qvMIN comes first in the load order, so it is the sound whose load failed and the one
    // missing here; the sounds loaded after it still play.
    EXPECT_EQ(PlayedSince(played), (std::vector<std::string>{"qv2500", "qv1000", "qv500", "qv400", "qv300", "qv200"}))
        << "minimums fired without its sound";
}

// A field of /proc/self/status, in kB.
long StatusKilobytes(const std::string& field) {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        // The colon keeps a longer field name from matching. stol skips the blanks before the
        // number and stops at the unit; a missing field gives -1.
        if (line.rfind(field + ":", 0) == 0) return std::stol(line.substr(field.size() + 1));
    }
    return -1;
}

int MappingsOf(const std::string& objectName) {
    std::ifstream maps("/proc/self/maps");
    int count = 0;
    for (std::string line; std::getline(maps, line);) {
        // The maps file has one line for each mapping, so the lines naming the object count its
        // views.
        if (line.find(objectName) != std::string::npos) ++count;
    }
    return count;
}

TEST_F(AdiOnLinux, AMillionUpdateCallsKeepOneViewAndFlatMemory) {
    Start();
    // These calls come before the baseline, so memory taken while starting up does not count as
    // growth.
    Frames(3000);
    const std::string blockObject = aditest::SharedNamePrefix() + "747GlobalConstantsFile";
    ASSERT_EQ(MappingsOf(blockObject), 1);
    const long sizeBefore = StatusKilobytes("VmSize");
    const long residentBefore = StatusKilobytes("VmRSS");
    Frames(999999);
    // 1002999 calls make 334333 updates.
    EXPECT_EQ(instance().elementUpdates, (3000u + 999999u) / 3) << "every third call updated the elements";
    EXPECT_EQ(MappingsOf(blockObject), 1);
    // A leak of two bytes a call would come to about 1953 kB, well over the limit of 1024.
    EXPECT_LE(StatusKilobytes("VmSize") - sizeBefore, 1024) << "address space grew";
    EXPECT_LE(StatusKilobytes("VmRSS") - residentBefore, 1024) << "resident memory grew";
}

}  // namespace
