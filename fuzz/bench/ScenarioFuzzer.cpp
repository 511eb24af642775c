// Scenario texts fed as bytes: the parser accepts or refuses each with a
// message naming its line, and an accepted scenario can be sampled anywhere.
#include <string>

#include "flight/Scenario.h"

using namespace flight;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    Result<Scenario> scenario = ParseScenario(text, "fuzz.txt");
    if (!scenario.ok()) {
        if (scenario.message().rfind("fuzz.txt", 0) != 0) __builtin_trap();  // every error names the file
        return 0;
    }
    for (double t = -1.0; t <= scenario->durationSeconds + 1.0; t += scenario->durationSeconds / 7.0 + 0.5) {
        for (size_t q = 0; q < kQuantityCount; ++q) scenario->ValueAt(static_cast<Quantity>(q), t);
    }
    return 0;
}
