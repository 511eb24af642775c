#include "bench/live/LiveKeys.h"

namespace bench {

// Several keys may share a command (the unshifted key of a shifted sign); the first of a command's rows names it in the help.
const KeyBinding kKeyBindings[20] = {
    {keys::kUp, LiveCommand::PitchUp, "Up", "nose up"},
    {keys::kDown, LiveCommand::PitchDown, "Down", "nose down"},
    {keys::kLeft, LiveCommand::BankLeft, "Left", "bank further left"},
    {keys::kRight, LiveCommand::BankRight, "Right", "bank further right"},
    {keys::kPageUp, LiveCommand::Climb, "Page Up", "climb faster (or sink slower)"},
    {keys::kPageDown, LiveCommand::Descend, "Page Down", "descend faster (or climb slower)"},
    {'l', LiveCommand::Level, "L", "level off: pitch, bank and vertical speed 0"},
    {'=', LiveCommand::DecisionHeightUp, "+", "decision height up"},
    {'+', LiveCommand::DecisionHeightUp, "+", "decision height up"},
    {'-', LiveCommand::DecisionHeightDown, "-", "decision height down"},
    {'s', LiveCommand::StartScenario, "S", "fly the scenario from its start"},
    {'p', LiveCommand::Pause, "P", "pause or resume the flight"},
    {' ', LiveCommand::Pause, "Space", "pause or resume the flight"},
    {'o', LiveCommand::Overlay, "O", "show or hide the simulated state"},
    {keys::kF12, LiveCommand::Screenshot, "F12", "save the panel as a PNG"},
    {'k', LiveCommand::Screenshot, "K", "save the panel as a PNG"},
    {'r', LiveCommand::Reload, "R", "read the panel file again (with --panel); it is read again by itself when another editor saves it"},
    {'e', LiveCommand::Edit, "E", "edit mode (with --panel): select, drag, resize (corner handle, Shift keeps the aspect), arrows nudge (Shift: 10), A adds a module at the pointer, Delete removes the selected line, Ctrl+Z undo, Ctrl+Y redo"},
    {keys::kEscape, LiveCommand::Quit, "Esc", "quit"},
    {'q', LiveCommand::Quit, "Q", "quit"},
};

std::optional<LiveCommand> CommandForKey(KeyCode key) {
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
