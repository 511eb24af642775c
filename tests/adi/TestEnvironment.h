#pragma once
// What an ADI test needs of the process it runs in, for either target: its
// own shared-memory names, the host's main window, and a record of the sounds
// the gauge plays where the platform keeps one.
#include <string>
#include <vector>

namespace aditest {

// Keeps this test's shared blocks apart from those of tests running beside
// it. Where the platform cannot, the block's real name is used and the test
// program holds a CTest resource lock on it.
void UseOwnSharedNames(const std::string& prefix);
// The prefix in force, for a helper process that must reach the same block.
std::string SharedNamePrefix();
// Makes every later create or open of a shared block fail; false where the
// platform gives no such control.
bool MakeSharedMemoryFail();

// Registers the host's main window, for the sounds, and starts recording
// what is played. False where this target keeps no record.
bool RecordSounds();
void SetFrameTime(double seconds);

struct PlayedSound {
    std::string name;    // file name without ".wav", e.g. "qv2500"
    double timeSeconds;  // the frame time at the play
};
// Every start or rewind of a buffer since RecordSounds, in order.
std::vector<PlayedSound> PlayedSounds();
// Buffers released since RecordSounds, by sound name, in order.
std::vector<std::string> ReleasedSounds();
// The window the sounds were created for; null where nothing is recorded.
void* SoundWindow();

}  // namespace aditest
