// The ADI tests' environment on Windows: the real system, which keeps no
// record of the sounds and has one name space for shared memory.
#include "tests/adi/TestEnvironment.h"

namespace aditest {

void UseOwnSharedNames(const std::string&) {}
std::string SharedNamePrefix() { return {}; }
bool MakeSharedMemoryFail() { return false; }

bool RecordSounds() { return false; }
void SetFrameTime(double) {}
std::vector<PlayedSound> PlayedSounds() { return {}; }
std::vector<std::string> ReleasedSounds() { return {}; }
void* SoundWindow() { return nullptr; }

}  // namespace aditest
