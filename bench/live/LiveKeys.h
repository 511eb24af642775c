#pragma once
// What the keys do in the live window: one table, edit mode's keys
// included, read by the key handler and by --help, so the two never
// disagree.
// Keys are plain codes here: the window reads its library's keys into them
// (LiveMain.cpp), and everything past the window works, and is tested,
// without a window.
#include <cstdint>
#include <optional>

namespace bench {

// A key: a letter, digit or sign is its own character, in lower case (the
// keypad's digits and signs are the same characters); the keys that type
// nothing have the codes below, out of the characters' range.
using KeyCode = int32_t;
namespace keys {
constexpr KeyCode kNone = 0;  // a key that no table or editor knows
constexpr KeyCode kBackspace = 8;
constexpr KeyCode kTab = 9;
constexpr KeyCode kEnter = 13;  // Return, and the keypad's Enter
constexpr KeyCode kEscape = 27;
constexpr KeyCode kDelete = 127;
constexpr KeyCode kUp = 0x110001;
constexpr KeyCode kDown = 0x110002;
constexpr KeyCode kLeft = 0x110003;
constexpr KeyCode kRight = 0x110004;
constexpr KeyCode kPageUp = 0x110005;
constexpr KeyCode kPageDown = 0x110006;
constexpr KeyCode kF12 = 0x110007;
}  // namespace keys

// A key pressed, with the modifiers held; `repeat` when the key is held
// down and the keyboard repeats it.
struct KeyPress {
    KeyCode code = keys::kNone;
    bool control = false;
    bool shift = false;
    bool repeat = false;
};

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
    Save,
    // Edit mode's own.
    Undo,
    Redo,
    AddModule,
    RemoveLine,
    SelectNothing,
    WalkLines,  // forward, or back with Shift
    Grid,
    Labels,
    TypeNumbers,
};

// Where a key works: anywhere, or in edit mode alone, where it comes before
// the key's other command.
enum class KeyMode : uint8_t { Any, Editing };

struct KeyBinding {
    KeyCode key;
    bool control;  // with Ctrl held
    KeyMode mode;
    LiveCommand command;
    const char* keyName;  // as a person reads it on the keyboard
    const char* action;   // what it does, for --help and the overlay
};

extern const KeyBinding kKeyBindings[30];

// The command of a key, or none for a key that does nothing: in edit mode
// its edit mode row first.
std::optional<LiveCommand> CommandForKey(const KeyPress& key, bool editing);

// Commands that steer the aircraft: they take over from a scenario.
bool IsFlightCommand(LiveCommand command);

}  // namespace bench
