#pragma once
// What the keys do in the live window: one table, read by the key handler,
// by --help and by the overlay's key list, so the three never disagree.
#include <SDL_keycode.h>

#include <cstdint>
#include <optional>

namespace bench {

enum class LiveCommand : uint8_t {
    PitchUp,
    PitchDown,
    BankLeft,
    BankRight,
    Climb,
    Descend,
    Level,
    DecisionHeightUp,
    DecisionHeightDown,
    StartScenario,
    Pause,
    Overlay,
    Screenshot,
    Edit,
    Reload,
    Quit,
};

struct KeyBinding {
    SDL_Keycode key;
    LiveCommand command;
    const char* keyName;  // as a person reads it on the keyboard
    const char* action;   // what it does, for --help and the overlay
};

extern const KeyBinding kKeyBindings[22];

// The command of a key, or none for a key that does nothing.
std::optional<LiveCommand> CommandForKey(SDL_Keycode key);

// Commands that steer the aircraft: they take over from a scenario.
bool IsFlightCommand(LiveCommand command);

}  // namespace bench
