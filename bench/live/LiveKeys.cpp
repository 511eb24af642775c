/*
 * Turns key presses into commands through one table, and tells which commands steer the aircraft.
 * CommandForKey matches a press against the rows by key code and Ctrl, and the row's mode decides
 * between two rows of the same key. For this lookup, order matters only among rows of the same
 * mode, where the first match wins, so an edit mode row may stand below the general row it
 * replaces. LiveFlight asks IsFlightCommand before it lets a key take over from a scenario.
 */
#include "bench/live/LiveKeys.h"

namespace bench {

// Several keys may share a command (the unshifted key of a shifted sign);
// the first of a command's rows names it in the help.
const KeyBinding kKeyBindings[30] = {
    {keys::kUp, false, KeyMode::Any, LiveCommand::PitchUp, "Up", "nose up"},
    {keys::kDown, false, KeyMode::Any, LiveCommand::PitchDown, "Down", "nose down"},
    {keys::kLeft, false, KeyMode::Any, LiveCommand::BankLeft, "Left", "bank further left"},
    {keys::kRight, false, KeyMode::Any, LiveCommand::BankRight, "Right", "bank further right"},
    {keys::kPageUp, false, KeyMode::Any, LiveCommand::Climb, "Page Up", "climb faster (or sink slower)"},
    {keys::kPageDown, false, KeyMode::Any, LiveCommand::Descend, "Page Down", "descend faster (or climb slower)"},
    {'l', false, KeyMode::Any, LiveCommand::Level, "L", "level off: pitch, bank and vertical speed 0"},
    {'=', false, KeyMode::Any, LiveCommand::DecisionHeightUp, "+", "decision height up"},
    {'+', false, KeyMode::Any, LiveCommand::DecisionHeightUp, "+", "decision height up"},
    {'-', false, KeyMode::Any, LiveCommand::DecisionHeightDown, "-", "decision height down"},
    {'s', false, KeyMode::Any, LiveCommand::StartScenario, "S", "fly the scenario from its start"},
    {'p', false, KeyMode::Any, LiveCommand::Pause, "P", "pause or resume the flight"},
    {' ', false, KeyMode::Any, LiveCommand::Pause, "Space", "pause or resume the flight"},
    {'o', false, KeyMode::Any, LiveCommand::Overlay, "O", "show or hide the simulated state"},
    {keys::kF12, false, KeyMode::Any, LiveCommand::Screenshot, "F12", "save the panel as a PNG"},
    {'k', false, KeyMode::Any, LiveCommand::Screenshot, "K", "save the panel as a PNG"},
    {'r', false, KeyMode::Any, LiveCommand::Reload, "R", "read the panel file again (with --panel), asking first when edits are unsaved; it is read again by itself when another editor saves it"},
    {'e', false, KeyMode::Any, LiveCommand::Edit, "E", "edit mode on and off (with --panel): a click selects, a drag moves, the corner handle resizes (Shift keeps the aspect), the arrows nudge the selected gauge (Shift: 10)"},
    {keys::kEscape, false, KeyMode::Any, LiveCommand::Quit, "Esc", "quit, asking first when edits are unsaved"},
    {'q', false, KeyMode::Any, LiveCommand::Quit, "Q", "quit, asking first when edits are unsaved"},
    {'s', true, KeyMode::Any, LiveCommand::Save, "Ctrl+S", "save the edits into the panel file (with --panel); Ctrl+Shift+S saves a copy under a name typed in the window"},
    {'z', true, KeyMode::Editing, LiveCommand::Undo, "Ctrl+Z", "edit mode: undo the last edit"},
    {'y', true, KeyMode::Editing, LiveCommand::Redo, "Ctrl+Y", "edit mode: redo the last edit undone"},
    {'a', false, KeyMode::Editing, LiveCommand::AddModule, "A", "edit mode: list the modules to add at the pointer; letters narrow the list, the arrows scroll it, Enter or a digit adds one"},
    {keys::kDelete, false, KeyMode::Editing, LiveCommand::RemoveLine, "Delete", "edit mode: remove the selected gauge's line"},
    {keys::kEscape, false, KeyMode::Editing, LiveCommand::SelectNothing, "Esc", "edit mode: select nothing (E leaves edit mode, Q quits)"},
    {keys::kTab, false, KeyMode::Editing, LiveCommand::WalkLines, "Tab", "edit mode: select the next gauge line in the file, Shift+Tab the one before, covered gauges and gauges outside their window too"},
    {'g', false, KeyMode::Editing, LiveCommand::Grid, "G", "edit mode: snap drags and nudges to a grid, or stop"},
    {'l', false, KeyMode::Editing, LiveCommand::Labels, "L", "edit mode: hide or show the labels"},
    {keys::kEnter, false, KeyMode::Editing, LiveCommand::TypeNumbers, "Enter", "edit mode: type the selected gauge's x, y, width and height (Enter sets them, Esc cancels)"},
};

// Shift and repeat are not compared, so Ctrl+Shift+S finds the same Save row as Ctrl+S, and
// Shift+Tab the same WalkLines row as Tab; telling them apart is left to the caller.
std::optional<LiveCommand> CommandForKey(const KeyPress& key, bool editing) {
    std::optional<LiveCommand> command;
    for (const KeyBinding& binding : kKeyBindings) {
        // Ctrl must match both ways: S alone starts the scenario and Ctrl+S saves, while Ctrl+L
        // finds no row.
        if (binding.key != key.code || binding.control != key.control) continue;
        // Ends the search whatever was kept before. For L in edit mode the Level row comes first
        // and is only kept, then the Labels row further down is returned.
        if (binding.mode == KeyMode::Editing && editing) return binding.command;
        // Kept rather than returned, since an edit mode row for the same key may still follow;
        // testing for an empty command lets the first such row win.
        if (binding.mode == KeyMode::Any && !command) command = binding.command;
    }
    // Empty when no row fits, as for Delete out of edit mode, whose one row is passed over.
    return command;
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
        // A command added to the enum counts as not steering until it is listed above. Overlay and
        // Screenshot end here, so LiveFlight::Steer ignores them and a playing scenario goes on.
        default:
            return false;
    }
}

}  // namespace bench
