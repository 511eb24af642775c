#include "bench/live/LiveKeys.h"

namespace bench {

// Several keys may share a command (the keypad's, and the unshifted key of a
// shifted sign); the first of a command's rows names it in the help.
const KeyBinding kKeyBindings[22] = {
    {SDLK_UP, LiveCommand::PitchUp, "Up", "nose up"},
    {SDLK_DOWN, LiveCommand::PitchDown, "Down", "nose down"},
    {SDLK_LEFT, LiveCommand::BankLeft, "Left", "bank further left"},
    {SDLK_RIGHT, LiveCommand::BankRight, "Right", "bank further right"},
    {SDLK_PAGEUP, LiveCommand::Climb, "Page Up", "climb faster (or sink slower)"},
    {SDLK_PAGEDOWN, LiveCommand::Descend, "Page Down", "descend faster (or climb slower)"},
    {SDLK_l, LiveCommand::Level, "L", "level off: pitch, bank and vertical speed 0"},
    {SDLK_EQUALS, LiveCommand::DecisionHeightUp, "+", "decision height up"},
    {SDLK_PLUS, LiveCommand::DecisionHeightUp, "+", "decision height up"},
    {SDLK_KP_PLUS, LiveCommand::DecisionHeightUp, "+", "decision height up"},
    {SDLK_MINUS, LiveCommand::DecisionHeightDown, "-", "decision height down"},
    {SDLK_KP_MINUS, LiveCommand::DecisionHeightDown, "-", "decision height down"},
    {SDLK_s, LiveCommand::StartScenario, "S", "fly the scenario from its start"},
    {SDLK_p, LiveCommand::Pause, "P", "pause or resume the flight"},
    {SDLK_SPACE, LiveCommand::Pause, "Space", "pause or resume the flight"},
    {SDLK_o, LiveCommand::Overlay, "O", "show or hide the simulated state"},
    {SDLK_F12, LiveCommand::Screenshot, "F12", "save the panel as a PNG"},
    {SDLK_k, LiveCommand::Screenshot, "K", "save the panel as a PNG"},
    {SDLK_r, LiveCommand::Reload, "R", "read the panel file again (with --panel); it is read again by itself when another editor saves it"},
    {SDLK_e, LiveCommand::Edit, "E", "edit mode (with --panel): select, drag, resize (corner handle, Shift keeps the aspect), arrows nudge (Shift: 10), A adds a module at the pointer, Delete removes the selected line, Ctrl+Z undo, Ctrl+Y redo"},
    {SDLK_ESCAPE, LiveCommand::Quit, "Esc", "quit"},
    {SDLK_q, LiveCommand::Quit, "Q", "quit"},
};

std::optional<LiveCommand> CommandForKey(SDL_Keycode key) {
    for (const KeyBinding& binding : kKeyBindings) {
        if (binding.key == key) return binding.command;
    }
    return std::nullopt;
}

bool IsFlightCommand(LiveCommand command) {
    switch (command) {
        case LiveCommand::PitchUp:
        case LiveCommand::PitchDown:
        case LiveCommand::BankLeft:
        case LiveCommand::BankRight:
        case LiveCommand::Climb:
        case LiveCommand::Descend:
        case LiveCommand::Level:
        case LiveCommand::DecisionHeightUp:
        case LiveCommand::DecisionHeightDown:
            return true;
        default:
            return false;
    }
}

}  // namespace bench
