/*
 * Turns key presses, typed text, mouse events and clock ticks into flight commands for the session
 * and edits of the panel file. Key hands a press to the first open state that wants it: a
 * question, a copy's name, a merge, then edit mode's list or number entry, and last the ordinary
 * commands. An edit changes the text held by file_, then passes through Edited, which lays the
 * panel out again and takes the edit back if that fails. Changes on disk come in through Tick and
 * are merged, with conflicts held in merge_ until a side is chosen for them. What the window must
 * show is left in message_, title_ and changed_, and running_ turns false when the loop should
 * end.
 */
#include "bench/live/LiveController.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <filesystem>

#include "bench/output/PngFile.h"
#include "bench/panel/GaugesFolder.h"
#include "flight/text/LowerCase.h"

namespace bench {

using namespace flight;
using namespace frame;

namespace fs = std::filesystem;

namespace {

// A file name for a screenshot that names its moment and overwrites nothing.
fs::path ScreenshotPath(const fs::path& folder) {
    const std::time_t now = std::time(nullptr);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", std::localtime(&now));
    fs::path path = folder / (std::string("gaugebench-") + stamp + ".png");
    // The stamp counts in whole seconds, so a second picture within the same second gets "-2", the
    // next "-3".
    for (int n = 2; fs::exists(path); ++n) path = folder / (std::string("gaugebench-") + stamp + "-" + std::to_string(n) + ".png");
    return path;
}

constexpr const char* kNoFileToSave = "there is no panel file to save: start with --panel FILE";

// A gauge line as the question shows it: as written, less its key.
std::string Described(const std::optional<PanelGaugeLine>& line) {
    // In a merge conflict an empty side means that side no longer has the line.
    if (!line) return "removed";
    // A line of module M, gauge G, at 10, 20 and sized 276 by 258 reads "M!G, 10, 20, 276, 258";
    // without a gauge name the "!" goes too.
    std::string described = line->module + (line->gaugeName.empty() ? "" : "!" + line->gaugeName) + ", " +
                            std::to_string(line->position.x) + ", " + std::to_string(line->position.y);
    if (line->size) described += ", " + std::to_string(line->size->width);
    if (line->size && line->size->height) described += ", " + std::to_string(*line->size->height);
    return described;
}

// The last character of UTF-8 text, whatever its length.
void DropLastCharacter(std::string& text) {
    while (!text.empty() && (static_cast<unsigned char>(text.back()) & 0xC0) == 0x80) text.pop_back();
    // The loop above removed the continuation bytes; this takes the lead byte, so a two-byte
    // letter goes whole and no broken UTF-8 stays behind.
    if (!text.empty()) text.pop_back();
}

bool IsArrow(KeyCode code) {
    return code == keys::kLeft || code == keys::kRight || code == keys::kUp || code == keys::kDown;
}

// What Enter's entry takes: digits, signs and the separators.
bool Typeable(KeyCode code) { return (code >= '0' && code <= '9') || code == '-' || code == ',' || code == ' '; }

// The four whole numbers typed after Enter: x, y, width, height, apart by
// commas or spaces.
Result<PixelRect> TypedNumbers(const std::string& typed) {
    const Error refused{"type four whole numbers, x, y, width, height (\"10, 20, 276, 258\"): \"" + typed + "\""};
    std::vector<int32_t> numbers;
    size_t at = 0;
    while (at < typed.size()) {
        // Separators are skipped one by one, so "10,,20" and "10 20" read alike, and leading or
        // trailing ones do no harm.
        if (typed[at] == ',' || typed[at] == ' ') {
            ++at;
            continue;
        }
        // One sign may lead a number. A later sign starts the next number: "10-20" gives 10 and
        // -20.
        size_t end = at + (typed[at] == '-' ? 1 : 0);
        while (end < typed.size() && typed[end] >= '0' && typed[end] <= '9') ++end;
        const std::string number = typed.substr(at, end - at);
        // An empty piece means a character that is no digit, sign or separator. The limit of six
        // characters counts the sign, which keeps values between -99999 and 999999 and std::stoi
        // from overflowing.
        if (number.empty() || number == "-" || number.size() > 6) return refused;
        numbers.push_back(std::stoi(number));
        at = end;
    }
    if (numbers.size() != 4) return refused;
    // Only the size is held to a minimum; x and y may be negative, which puts a gauge partly or
    // wholly left of or above its window.
    if (numbers[2] < 1 || numbers[3] < 1) return Error{"a gauge's width and height are at least 1: \"" + typed + "\""};
    return PixelRect{numbers[0], numbers[1], numbers[2], numbers[3]};
}

// A name as the typed letters are looked for in it: lower case, without
// the separators a designer need not type.
std::string Searchable(const std::string& name) {
    // "Fuel_Gauge-2!Left" becomes "fuelgauge2left", so typing "gauge" or "elg" finds it.
    std::string searchable;
    for (const char c : LowerCase(name)) {
        if (c != '_' && c != '-' && c != '!') searchable.push_back(c);
    }
    return searchable;
}

}  // namespace

LiveController::LiveController(LiveSession& session, std::optional<LivePanelFile> file, TextRenderer& text)
    : session_(session), file_(std::move(file)), text_(text), title_(kWindowTitle) {}

// Built anew from the session's panel on each call. Callers keep the result in a local for as long
// as they use an EditItem pointer taken from it, and ask again after an edit.
PanelView LiveController::view() const { return PanelView::Of(session_.gauges().panel()); }

bool LiveController::TakeChange() {
    // Reading clears the flag, so one change is reported once, however many events set it in
    // between.
    const bool changed = changed_;
    changed_ = false;
    return changed;
}

void LiveController::Key(const KeyPress& key) {
    // The order of these tests sets which state owns the keyboard; QuestionLines tests them in the
    // same order so that the text shown matches the keys that work.
    if (question_) return Answer(key);
    if (copyName_) return NameKey(key);
    // Tested before the merge, so a copy of the edits can be saved while conflicts still wait.
    // merge_ is left alone and takes the keys again once the name is done.
    if (key.control && key.shift && key.code == 's') {
        if (!file_) return Tell(Error{kNoFileToSave});
        chooser_.reset();
        copyName_ = CopyName{};
        changed_ = true;
        return;
    }
    if (merge_) return ChooseSide(key);
    if (editing_ && chooser_) return Choose(key);
    if (editing_ && entry_) return TypeEntry(key);
    // Edit mode's arrows nudge the selected gauge by a unit, ten with Shift;
    // with nothing selected they steer the aircraft.
    if (editing_ && editor_.selected() && IsArrow(key.code) && !key.control) {
        // Up is negative because y grows downwards: Shift+Up gives dx 0 and dy -10.
        const int32_t step = key.shift ? 10 : 1;
        const int32_t dx = key.code == keys::kLeft ? -step : key.code == keys::kRight ? step : 0;
        const int32_t dy = key.code == keys::kUp ? -step : key.code == keys::kDown ? step : 0;
        Tell(TakeItemEdit(editor_.Nudge(view(), dx, dy), "nudged"));
        return ShowEditing();
    }
    // The lookup is told whether edit mode is on, so one key can stand for different commands in
    // and out of it.
    const std::optional<LiveCommand> command = CommandForKey(key, editing_);
    // Tab walks the selection forward, Shift+Tab back.
    if (command == LiveCommand::WalkLines) {
        editor_.Walk(view(), !key.shift);
        return ShowEditing();
    }
    // A held key repeats only what steers the aircraft.
    if (command && (!key.repeat || IsFlightCommand(*command))) Do(*command);
}

void LiveController::Type(const std::string& text) {
    // Text matters only to the copy's name; the list and the number entry take their characters
    // from Key instead.
    if (!copyName_) return;
    for (const char c : text) {
        // Control characters and DEL are dropped. The cast to unsigned lets bytes from 0x80 up
        // pass, so UTF-8 letters arrive whole.
        if (static_cast<unsigned char>(c) >= ' ' && c != 0x7f) copyName_->name += c;
    }
    // The consent to overwrite was given for the old name, so a changed one must be asked about
    // again.
    copyName_->overwrite = false;
    changed_ = true;
}

std::string LiveController::StatusLine() const {
    if (!editing_) return "";
    const std::string grid = editor_.grid() ? "  (grid " + std::to_string(kGridUnits) + ")" : "";
    if (entry_) {
        return "line " + std::to_string(entry_->line) + ": x, y, width, height: " + entry_->typed +
               "_  (Enter sets them, Esc cancels)";
    }
    const std::optional<int> selected = editor_.selected();
    if (!selected) return "nothing selected: click a gauge, or Tab through the lines" + grid;
    const PanelView shown = view();
    const EditItem* item = shown.ItemOf(*selected);
    // The selection is a line number and can name a line that the panel does not show, so the item
    // has to be checked.
    if (item == nullptr) return "line " + std::to_string(*selected) + ": not on the panel" + grid;
    // file_ can be used unchecked here because ToggleEditing refuses to turn edit mode on without
    // a panel file.
    std::string window = "[" + file_->edits().panel().windows.at(item->fileWindow).section + "]";
    for (const EditWindow& each : shown.windows) {
        if (each.index == item->fileWindow && each.name != "window") window += " " + each.name;
    }
    return PanelEditor::StatusLine(*item, window) + grid;
}

void LiveController::MoveTo(std::optional<Point> pixel, bool shift) {
    pointer_ = pixel;
    LiveSession::Hover hover = pixel ? session_.HoverAt(pixel->x, pixel->y) : LiveSession::Hover{};
    // Moving the pointer asks for a redraw only when the help text changes or a drag is under way.
    if (hover.helpText != hover_.helpText) changed_ = true;
    hover_ = std::move(hover);
    if (!editing_ || !dragging_ || !pointer_) return;
    if (const std::optional<LinePlace> place = editor_.DragTo(view(), pointer_->x, pointer_->y, shift)) {
        // While dragging, only the session's layout follows the pointer; the panel text is not
        // edited until Release, so a whole drag becomes one edit.
        session_.Place(place->line, place->area);
    }
    changed_ = true;
}

void LiveController::Press(double now) {
    // A click while the window asks keeps the edits, as any other key does.
    if (question_) {
        question_.reset();
        changed_ = true;
        return;
    }
    // Nothing is edited while a name is typed or a merge waits for a choice.
    if (!pointer_ || copyName_ || merge_) return;
    // In edit mode the clicks go to the editor, not to the gauges.
    if (editing_) {
        // A click drops the list and the number entry first, as both belong to what was pointed at
        // or selected before it.
        chooser_.reset();
        entry_.reset();
        editor_.Press(view(), pointer_->x, pointer_->y);
        dragging_ = true;
        changed_ = true;
        return;
    }
    // The first click goes out at once; the repeats of a held button come from Tick, as repeat_
    // falls due.
    session_.Click(pointer_->x, pointer_->y, kMouseLeftClick);
    repeat_.Press(now);
}

void LiveController::Release() {
    // Stopped before the drag is looked at, since the button may have been pressed on a gauge and
    // not in the editor.
    repeat_.Release();
    // Reload, TakeMerge and ToggleEditing clear dragging_, so letting the button go after one of
    // them makes no edit.
    if (!dragging_) return;
    dragging_ = false;
    Tell(TakeDrag(editor_.Release(view())));
    ShowEditing();
}

void LiveController::Leave() {
    // With no pointer Tick sends no repeats and Press does nothing. A drag is not ended here:
    // MoveTo carries it on if the pointer comes back.
    pointer_.reset();
    repeat_.Release();
    if (!hover_.helpText.empty()) changed_ = true;
    hover_ = LiveSession::Hover{};
}

// Closing the window goes the same way as the quit key, so unsaved edits are asked about here too.
void LiveController::Close() { Quit(); }

void LiveController::Tick(double now) {
    // The repeat goes to where the pointer is now, not to where the button went down.
    if (repeat_.Due(now) && pointer_) session_.Click(pointer_->x, pointer_->y, kMouseLeftRepeat);
    // Ticks come far more often than the disk needs looking at; the next look is counted from this
    // one, so a long pause leads to one look and not to a burst.
    if (now < nextPanelLook_) return;
    nextPanelLook_ = now + kPanelLookSeconds;
    WatchPanelFile();
}

void LiveController::Do(LiveCommand command) {
    switch (command) {
        case LiveCommand::Quit: Quit(); break;
        case LiveCommand::Overlay:
            overlay_ = !overlay_;
            changed_ = true;
            break;
        case LiveCommand::Screenshot: SaveScreenshot(); break;
        case LiveCommand::Reload:
            // Reading the file again would drop the edits, so the question is put first and Answer
            // calls Reload itself on R.
            if (unsavedEdits()) {
                question_ = Question::Reload;
                changed_ = true;
                break;
            }
            Reload();
            break;
        case LiveCommand::Edit: ToggleEditing(); break;
        case LiveCommand::Save: Save(); break;
        // Edit uses file_ without a check, so these commands must arrive only when there is a
        // panel file.
        case LiveCommand::Undo:
        case LiveCommand::Redo:
        case LiveCommand::AddModule:
        case LiveCommand::RemoveLine:
        case LiveCommand::SelectNothing:
        case LiveCommand::Grid:
        case LiveCommand::Labels:
        case LiveCommand::TypeNumbers: Edit(command); break;
        default:
            // Whatever the window does not handle itself goes to the session. A failure there ends
            // the run, and failure_ keeps the reason.
            if (Status done = session_.Command(command); !done) {
                failure_ = done;
                running_ = false;
            }
            changed_ = true;
            break;
    }
}

// Edit mode's own commands. Esc selects nothing: it neither leaves edit
// mode (E does) nor quits (Q does). G turns the grid on and off, L the
// labels, and Enter opens the selected line's numbers to type.
void LiveController::Edit(LiveCommand command) {
    switch (command) {
        // Undo and redo are laid out, selected and logged by Edited like a new edit, so one that
        // cannot be laid out is taken back as well.
        case LiveCommand::Undo: Tell(Edited(file_->edits().Undo(), "undone")); break;
        case LiveCommand::Redo: Tell(Edited(file_->edits().Redo(), "redone")); break;
        case LiveCommand::AddModule: OfferModules(); break;
        case LiveCommand::RemoveLine: Tell(Remove()); break;
        case LiveCommand::Grid: editor_.ToggleGrid(); break;
        case LiveCommand::Labels: labels_ = !labels_; break;
        case LiveCommand::TypeNumbers: OpenEntry(); break;
        default:
            editor_.Select(std::nullopt);
            // Set directly and not through Tell, since this is a hint and no error to print.
            message_ = "Esc keeps edit mode: E leaves it, Q quits";
            break;
    }
    ShowEditing();
}

void LiveController::ToggleEditing() {
    if (!file_) {
        const std::string refused = "edit mode edits a panel file: start with --panel FILE";
        std::fprintf(stderr, "gaugebench live: %s\n", refused.c_str());
        title_ = std::string(kWindowTitle) + " - " + refused;
        return;
    }
    // Leaving edit mode does not touch file_'s edits: they stay unsaved and the title goes on
    // saying so.
    editing_ = !editing_;
    entry_.reset();
    session_.Note("edit", editing_ ? "entered" : "left", "");
    chooser_.reset();
    dragging_ = false;
    // A button held on a gauge while E is pressed would otherwise go on clicking it.
    repeat_.Release();
    ShowEditing();
}

// A: the short list of the modules the panel does not place yet, shown
// where the pointer is, which is where the chosen one goes.
void LiveController::OfferModules() {
    // Checked before the list opens, so that a module is not chosen first and refused afterwards.
    if (!pointer_ || !view().WindowAt(pointer_->x, pointer_->y)) {
        return Tell(Error{"point into a window where the gauge goes, then press A"});
    }
    std::vector<std::string> modules = AddableModules();
    if (modules.empty()) return Tell(Error{"every module of the gauges folder is on the panel already"});
    // The pointer's place is copied, so the gauge goes where A was pressed even if the mouse moves
    // while the list is open. The list starts unfiltered, with its first entry highlighted.
    chooser_ = Chooser{std::move(modules), *pointer_, "", 0, 0};
    changed_ = true;
}

std::vector<std::string> LiveController::Chooser::Kept() const {
    std::vector<std::string> kept;
    for (const std::string& module : modules) {
        // typed holds lower-case letters only, as Choose adds nothing else, which matches what
        // Searchable returns. An empty typed is found in every name, so the whole list is kept.
        if (Searchable(module).find(typed) != std::string::npos) kept.push_back(module);
    }
    return kept;
}

std::vector<std::string> LiveController::ChooserLines() const {
    if (!chooser_) return {};
    const std::vector<std::string> kept = chooser_->Kept();
    std::vector<std::string> lines{"add a gauge at " + view().Readout(chooser_->at.x, chooser_->at.y) + ":"};
    lines.push_back(chooser_->typed.empty() ? "type to narrow the list" : "holding \"" + chooser_->typed + "\"");
    // One past the last entry shown. With 20 kept, first at 5 and room for 9, entries 5 to 13 show
    // and the foot reads "6 to 14 of 20".
    const size_t last = std::min(kept.size(), chooser_->first + kMostChoices);
    for (size_t i = chooser_->first; i < last; ++i) {
        // Numbered from the first entry in sight, not from the list's start, because Choose reads
        // the digit keys the same way.
        lines.push_back(std::string(i == chooser_->highlighted ? "> " : "  ") + std::to_string(i - chooser_->first + 1) +
                        "  " + kept[i]);
    }
    if (kept.empty()) lines.push_back("  no module holds it");
    if (kept.size() > kMostChoices) {
        lines.push_back("(" + std::to_string(chooser_->first + 1) + " to " + std::to_string(last) + " of " +
                        std::to_string(kept.size()) + "; the arrows scroll)");
    }
    lines.push_back("Enter: the highlighted one; Esc: none");
    return lines;
}

std::vector<std::string> LiveController::QuestionLines() const {
    // A question covers a name being typed or a merge; both are kept and show again once it is
    // answered.
    if (copyName_ && !question_) {
        std::vector<std::string> lines{"save a copy of the edited panel, named (from " +
                                           fs::path(file_->path()).parent_path().string() + "):",
                                       "> " + copyName_->name + "_"};
        if (copyName_->overwrite) {
            lines.push_back(file_->CopyPath(copyName_->name) + " is there already:");
            lines.push_back("Enter  overwrite it (it is kept as .bak)   or type another name");
        } else {
            lines.push_back("Enter  save   Esc  no copy");
        }
        return lines;
    }
    if (merge_ && !question_) return MergeLines();
    if (!question_) return {};
    const std::string name = fs::path(file_->path()).filename().string();
    if (*question_ == Question::Reload) {
        return {"the edits to " + name + " are not saved", "R  read the file again and drop them", "Esc  keep them"};
    }
    return {"the edits to " + name + " are not saved", "S  save them and close", "D  drop them and close",
            "Esc  keep the window open with them"};
}

void LiveController::Answer(const KeyPress& key) {
    // Copied and cleared before acting, so a key with no meaning here simply closes the question
    // and keeps the edits.
    const Question asked = *question_;
    question_.reset();
    changed_ = true;
    // With Ctrl held a letter is no answer: Ctrl+S here neither saves nor closes.
    if (key.control) return;
    if (asked == Question::Reload) {
        if (key.code == 'r') Reload();
        return;
    }
    if (key.code == 'd') running_ = false;
    if (key.code == 's') {
        // Save reports its own outcome through Tell; whether it worked is then read from whether
        // unsaved edits remain.
        Save();
        // A save refused (another editor's save, a read-only file) keeps
        // the window, which says why.
        running_ = unsavedEdits();
    }
}

void LiveController::Quit() {
    if (!unsavedEdits()) {
        running_ = false;
        return;
    }
    // The list and the number entry are given up, but a waiting merge or a half-typed name is not,
    // so Esc at the question returns to it.
    chooser_.reset();
    entry_.reset();
    question_ = Question::Close;
    changed_ = true;
}

void LiveController::SayWhatTheCloseDrops() const {
    // Prints only when something is lost, so a close after a save or without edits stays silent.
    if (!unsavedEdits()) return;
    std::fprintf(stderr, "gaugebench live: closed without saving: the edits to %s are dropped\n", file_->path().c_str());
}

std::vector<std::string> LiveController::MergeLines() const {
    const std::vector<MergeConflict>& conflicts = merge_->conflicts;
    // The first conflict without a choice is the one shown; ChooseSide gives its answer to the
    // same one, so both must search in the same order.
    const auto open = std::find_if(conflicts.begin(), conflicts.end(), [](const MergeConflict& c) { return !c.chosen; });
    if (open == conflicts.end()) return {};
    const std::string name = fs::path(file_->path()).filename().string();
    // The place counts from one: with the first of three chosen, this reads "2 of 3".
    const std::string which = std::to_string(open - conflicts.begin() + 1) + " of " + std::to_string(conflicts.size());
    return {"another editor saved " + name + "; both changed this line (" + which + "):",
            "[" + merge_->file.windows.at(open->window).section + "] " + open->key,
            "O  ours:    " + Described(open->ours),
            "T  theirs:  " + Described(open->theirs),
            "nothing is written until each line is chosen; then Ctrl+S saves",
            "R  read their file and drop the edits made here   Q  quit"};
}

void LiveController::ChooseSide(const KeyPress& key) {
    if (key.control) return;
    // Sent through Do and not straight to Reload, so the question about unsaved edits comes first.
    if (key.code == 'r') return Do(LiveCommand::Reload);
    if (key.code == 'q' || key.code == keys::kEscape) return Quit();
    if (key.code != 'o' && key.code != 't') return;
    // One key settles one conflict, the first still open, and the next is then shown.
    for (MergeConflict& conflict : merge_->conflicts) {
        if (conflict.chosen) continue;
        conflict.chosen = key.code == 'o' ? MergeSide::Ours : MergeSide::Theirs;
        break;
    }
    changed_ = true;
    // Without a merged result there is still a line to decide, and the merge stays open for the
    // next key.
    if (!MergedLines(*merge_)) return;
    // Moved out and cleared before it is applied, so the keys go back to their usual work even if
    // the merge is then refused.
    const PanelMerge merge = std::move(*merge_);
    merge_.reset();
    const Status taken = TakeMerge(merge);
    Tell(taken);
    if (taken) {
        session_.Note("panel", "merged", file_->path());
        // Set after Tell, which empties message_ on success.
        message_ = "merged: each line is as chosen" + std::string(unsavedEdits() ? "; Ctrl+S saves" : "");
    }
    ShowEditing();
}

Status LiveController::TakeMerge(const PanelMerge& merge) {
    // The merge is tried on a copy. The text must merge and the panel must lay out before file_
    // takes it, so a refusal at either step leaves the edits as they were.
    PanelEdits merged = file_->edits();
    if (Status taken = merged.TakeMerge(merge); !taken) return taken;
    if (Status laidOut = session_.LayOut(merged.panel()); !laidOut) return laidOut;
    // The selection is a line number, and the merged text may number its lines differently.
    editor_.Select(std::nullopt);
    dragging_ = false;
    file_->Take(std::move(merged));
    return Ok();
}

void LiveController::NameKey(const KeyPress& key) {
    // Letters do not come this way: Type adds them, and other keys change nothing here.
    changed_ = true;
    if (key.code == keys::kEscape) {
        copyName_.reset();
    } else if (key.code == keys::kBackspace) {
        DropLastCharacter(copyName_->name);
        copyName_->overwrite = false;
    } else if (key.code == keys::kEnter) {
        SaveCopy();
    }
}

// A file of the typed name is overwritten at the second Enter; a copy
// refused keeps the name to mend.
void LiveController::SaveCopy() {
    // The first Enter on a name already in use only sets the flag, which makes QuestionLines show
    // the warning; the second finds it set and goes on to save.
    if (!copyName_->overwrite && file_->CopyOverwrites(copyName_->name)) {
        copyName_->overwrite = true;
        return;
    }
    const Result<std::string> saved = file_->SaveCopy(copyName_->name, copyName_->overwrite);
    session_.Note("edit", "save a copy", saved ? *saved : saved.message());
    // Consent holds for one try: if the copy is refused, another Enter asks again before
    // overwriting.
    copyName_->overwrite = false;
    if (!saved) return Tell(saved.error());
    copyName_.reset();
    message_ = *saved;
    std::printf("gaugebench live: %s\n", saved->c_str());
    std::fflush(stdout);
}

void LiveController::Choose(const KeyPress& key) {
    Chooser& chooser = *chooser_;
    const std::vector<std::string> kept = chooser.Kept();
    // '1' gives 0 and '9' gives 8; other keys give -1, which the next test rejects.
    const int32_t digit = key.code >= '1' && key.code <= '9' ? key.code - '1' : -1;
    std::optional<std::string> chosen;
    // A digit counts only for a row in sight. With first at 5, the key 3 takes kept[7], the third
    // row shown; a digit past the last row chooses nothing.
    if (digit >= 0 && chooser.first + static_cast<size_t>(digit) < std::min(kept.size(), chooser.first + kMostChoices)) {
        chosen = kept[chooser.first + static_cast<size_t>(digit)];
    } else if (key.code == keys::kEnter && chooser.highlighted < kept.size()) {
        // The test against the size covers an empty list, where nothing is highlighted and Enter
        // does nothing.
        chosen = kept[chooser.highlighted];
    } else if (key.code == keys::kEscape) {
        // The reference chooser is dead after this; the code below uses it only when a module was
        // chosen, which is not the case here.
        chooser_.reset();
    } else if (key.code == keys::kBackspace && !chooser.typed.empty()) {
        chooser.typed.pop_back();
        // A changed filter makes a different list, in which the old positions mean nothing.
        chooser.highlighted = chooser.first = 0;
    } else if (!key.control && key.code >= 'a' && key.code <= 'z') {
        chooser.typed.push_back(static_cast<char>(key.code));
        chooser.highlighted = chooser.first = 0;
    } else if (!kept.empty()) {
        // The page keys move by as many rows as are shown, so nothing is skipped over unseen.
        const size_t page = key.code == keys::kPageUp || key.code == keys::kPageDown ? kMostChoices : 1;
        if (key.code == keys::kDown || key.code == keys::kPageDown) {
            chooser.highlighted = std::min(kept.size() - 1, chooser.highlighted + page);
        } else if (key.code == keys::kUp || key.code == keys::kPageUp) {
            // The index is unsigned, so the step is cut to what is left: from 3, a page of 9 moves
            // by 3 and stops at 0.
            chooser.highlighted -= std::min(chooser.highlighted, page);
        }
        // The highlighted module stays in sight.
        chooser.first = std::min(chooser.first, chooser.highlighted);
        // Scrolls just far enough down: with nine rows and the highlight at 9, first becomes 1 and
        // the highlight is the last row.
        if (chooser.highlighted >= chooser.first + kMostChoices) chooser.first = chooser.highlighted + 1 - kMostChoices;
    }
    if (chosen) {
        // Copied before the reset, which destroys what chooser refers to.
        const Point at = chooser.at;
        chooser_.reset();
        Tell(Add(*chosen, at));
    }
    ShowEditing();
}

void LiveController::OpenEntry() {
    const PanelView shown = view();
    const EditItem* item = editor_.selected() ? shown.ItemOf(*editor_.selected()) : nullptr;
    if (item == nullptr) return Tell(Error{"Enter types the selected gauge's numbers: select one first (a click, or Tab)"});
    // The file counts a line's position from its window, not from the panel: an area at 310, 60 in
    // a window at 300, 40 is offered as 10, 20. TakeTyped adds the window's corner back.
    const int32_t x = item->area.x - item->window.x;
    const int32_t y = item->area.y - item->window.y;
    entry_ = Entry{item->line, std::to_string(x) + ", " + std::to_string(y) + ", " + std::to_string(item->area.width) + ", " +
                                   std::to_string(item->area.height)};
    changed_ = true;
}

void LiveController::TypeEntry(const KeyPress& key) {
    changed_ = true;
    if (key.code == keys::kEscape) {
        entry_.reset();
    } else if (key.code == keys::kBackspace) {
        if (!entry_->typed.empty()) entry_->typed.pop_back();
    } else if (key.code == keys::kEnter) {
        // The numbers are judged only at Enter, so the text may be incomplete while it is typed.
        const Status taken = TakeTyped();
        Tell(taken);
        // Numbers refused stay to be mended.
        if (taken) entry_.reset();
    } else if (!key.control && Typeable(key.code)) {
        entry_->typed.push_back(static_cast<char>(key.code));
    }
}

// The numbers typed, as a move and a resize of the line: one edit each.
Status LiveController::TakeTyped() {
    const Result<PixelRect> typed = TypedNumbers(entry_->typed);
    if (!typed) return typed.error();
    const int line = entry_->line;
    PanelView shown = view();
    const EditItem* item = shown.ItemOf(line);
    if (item == nullptr) return Error{file_->path() + ":" + std::to_string(line) + ": no gauge line on the panel"};
    // The move keeps the old size and is made first, so that the two edits can be undone one after
    // the other. If the resize is then refused, the move stays.
    const PixelRect moved{item->window.x + typed->x, item->window.y + typed->y, item->area.width, item->area.height};
    if (moved.x != item->area.x || moved.y != item->area.y) {
        if (Status taken = TakeItemEdit(ItemEdit{line, item->area, moved}, "typed"); !taken) return taken;
        // The edit laid the panel out again, so the earlier view and the item pointer taken from
        // it are out of date.
        shown = view();
        item = shown.ItemOf(line);
        if (item == nullptr) return Ok();
    }
    // Unchanged numbers make no edit, so pressing Enter on the numbers as offered adds nothing to
    // the history.
    if (item->area.width == typed->width && item->area.height == typed->height) return Ok();
    const PixelRect sized{item->area.x, item->area.y, typed->width, typed->height};
    return TakeItemEdit(ItemEdit{line, item->area, sized}, "typed");
}

std::vector<std::string> LiveController::AddableModules() const {
    std::vector<std::string> addable;
    if (!file_) return addable;
    // Looks through the edited text and not the panel on screen, so a line just added or removed
    // counts at once. Case is ignored, so a module written differently in the file is still found.
    const auto placed = [&](const std::string& module) {
        for (const PanelWindow& window : file_->edits().panel().windows) {
            for (const PanelGaugeLine& line : window.gauges) {
                if (SameInAnyCase(line.module, module)) return true;
            }
        }
        return false;
    };
    const LiveOptions& options = session_.options();
    for (const std::string& module : ModuleNames(options.gaugesFolder, options.radioSkin)) {
        // Our own names are known also where the folder lacks their files.
        if (!placed(module) && FindModule(options.gaugesFolder, options.radioSkin, module)) addable.push_back(module);
    }
    // Sorted without regard to case, so capitals do not come before all the small letters.
    std::sort(addable.begin(), addable.end(),
              [](const std::string& a, const std::string& b) { return LowerCase(a) < LowerCase(b); });
    return addable;
}

Status LiveController::Add(const std::string& module, Point at) {
    // The window is looked up again, as the panel may have been laid out anew while the list was
    // open.
    const std::optional<WindowPoint> in = view().WindowAt(at.x, at.y);
    if (!in) return Error{"a gauge is added in the window under the pointer, and the pointer is on no window"};
    // The point is already counted from the window's corner. No gauge name and no size are given
    // for the new line.
    return Edited(file_->edits().Add(in->window, NewGaugeLine{module, "", Point{in->x, in->y}, std::nullopt}), "added");
}

Status LiveController::Remove() {
    const std::optional<int> selected = editor_.selected();
    if (!selected) return Error{"Delete removes the selected gauge's line: select one first"};
    const std::optional<GaugeLineRef> line = file_->edits().LineAt(*selected);
    if (!line) return Error{file_->path() + ":" + std::to_string(*selected) + ": no gauge line"};
    const Status removed = file_->edits().Remove(*line);
    // Remove yields only a status, so the line is passed on by hand; Edited needs it to name what
    // was removed.
    return Edited(removed ? Result<GaugeLineRef>(*line) : Result<GaugeLineRef>(removed.error()), "removed");
}

Status LiveController::TakeItemEdit(const std::optional<ItemEdit>& edit, const char* what) {
    // No edit is no failure, for instance a click that dragged nothing or a nudge that moved
    // nothing.
    if (!edit) return Ok();
    PanelEdits& edits = file_->edits();
    // Edits are made on a GaugeLineRef, not a line number, because an edit can shift the numbers
    // of other lines.
    const std::optional<GaugeLineRef> line = edits.LineAt(edit->line);
    const PanelView shown = view();
    const EditItem* item = shown.ItemOf(edit->line);
    if (!line || item == nullptr) {
        // Sent through Edited and not returned directly, so that the session's layout goes back to
        // what the text says.
        return Edited(Error{file_->path() + ":" + std::to_string(edit->line) + ": no gauge line"}, what);
    }
    // An edit is either a resize, which passes on the size alone, or a move, which passes on the
    // corner counted from the item's window.
    const Status taken = edit->resized()
                             ? edits.Resize(*line, Size{edit->after.width, edit->after.height})
                             : edits.Move(*line, Point{edit->after.x - item->window.x, edit->after.y - item->window.y});
    return Edited(taken ? Result<GaugeLineRef>(*line) : Result<GaugeLineRef>(taken.error()),
                  edit->resized() ? "resized" : what);
}

// The window a line's numbers count from is the one its top left corner
// lies on: a corner still on its own window keeps it there, also where
// another window overlaps it, and a corner on no window keeps its own.
Status LiveController::TakeDrag(const std::optional<ItemEdit>& edit) {
    // A resize keeps the line in its window, so only a move has to ask which window it ends in.
    if (!edit || edit->resized()) return TakeItemEdit(edit, "dragged");
    const PanelView shown = view();
    const EditItem* item = shown.ItemOf(edit->line);
    const std::optional<WindowPoint> into = shown.WindowAt(edit->after.x, edit->after.y);
    const std::optional<GaugeLineRef> line = file_->edits().LineAt(edit->line);
    if (item == nullptr || !line || !into || into->window == item->fileWindow ||
        item->window.Contains(edit->after.x, edit->after.y)) {
        return TakeItemEdit(edit, "dragged");
    }
    PanelEdits& edits = file_->edits();
    const std::string section = edits.panel().windows.at(into->window).section;
    // The line's numbers are rewritten to count from the new window, so the gauge stays where it
    // was dropped on the panel.
    return Edited(edits.MoveToWindow(*line, into->window, Point{into->x, into->y}), "moved to [" + section + "]");
}

// Called after the text has been changed, with the line touched or the reason it was refused. Each
// edit ends here, so this is where text, layout and selection are brought back together.
Status LiveController::Edited(const Result<GaugeLineRef>& line, const std::string& what) {
    PanelEdits& edits = file_->edits();
    if (!line) {
        // A drag the text refused goes back to where it began.
        (void)session_.LayOut(edits.panel());
        return line.error();
    }
    // Looked up after the edit, since the line's number may have changed with it.
    editor_.Select(edits.LineOf(*line));
    if (Status laidOut = session_.LayOut(edits.panel()); !laidOut) {
        // The panel cannot fly as edited (a module that does not load, none
        // of our gauges left): it is laid out as before the edit.
        (void)edits.Discard();
        (void)session_.LayOut(edits.panel());
        // Discard put the text back, so the number found before may be wrong by now and is looked
        // up once more.
        editor_.Select(edits.LineOf(*line));
        return laidOut;
    }
    // Kept as the description when the line has no item on the panel, as after a removal;
    // otherwise the item's label replaces it.
    std::string detail = "[" + edits.panel().windows.at(line->window).section + "] " + line->key + ", out of the file";
    const PanelView shown = view();
    if (const EditItem* item = editor_.selected() ? shown.ItemOf(*editor_.selected()) : nullptr) {
        detail = PanelEditor::Label(*item);
    }
    session_.Note("edit", what, detail);
    return Ok();
}

// Reads the panel file again; a file that no longer reads is told in the
// window, over the last good layout, until one reads.
// Without unsaved edits it is a merge with no edit of ours, which keeps the
// history of every line that stays.
void LiveController::Reload() {
    // These all refer to the text about to be replaced, so they are closed even if the reading
    // then fails.
    chooser_.reset();
    merge_.reset();
    entry_.reset();
    dragging_ = false;
    const auto reload = [&]() -> Status {
        if (!file_) return Error{"there is no panel file to read again: start with --panel FILE"};
        if (!file_->unsaved()) {
            const Result<std::string> merged = MergeFromDisk();
            return merged ? Status(Ok()) : Status(merged.error());
        }
        Result<PanelEdits> edits = file_->ReadAgain();
        if (!edits) return edits.error();
        editor_.Select(std::nullopt);
        // Laid out before file_ takes it, so a file that reads but cannot be laid out does not
        // replace the edits.
        if (Status laidOut = session_.LayOut(edits->panel()); !laidOut) return laidOut;
        file_->Take(std::move(*edits));
        session_.Note("panel", "read again", file_->path());
        return Ok();
    };
    Tell(reload());
    ShowEditing();
}

// Another editor saved the panel file or a window bitmap it names: their
// text merged with the edits made here. A drag under way goes on, and the
// file is looked at once it ends.
void LiveController::WatchPanelFile() {
    // The drag is tested before the disk is asked, so a change made during it is still there to be
    // found at a later look.
    if (!file_ || dragging_ || !file_->ChangedOnDisk()) return;
    const Result<std::string> merged = MergeFromDisk();
    Tell(merged ? Status(Ok()) : Status(merged.error()));
    // An empty text means the file was simply read again with no edits of ours in play, which
    // needs no message.
    if (merged && !merged->empty()) {
        message_ = *merged;
        std::fprintf(stderr, "gaugebench live: %s\n", merged->c_str());
    }
    ShowEditing();
}

Result<std::string> LiveController::MergeFromDisk() {
    // Remembered before TakeMerge replaces the edits, after which it could no longer be told
    // whether any had been made here.
    const bool ours = file_->unsaved();
    Result<PanelMerge> merge = file_->MergeAgain();
    // A merge still waiting was worked out against an older file, so its choices are dropped and
    // asked again from the new one.
    merge_.reset();
    if (!merge) return merge.error();
    const std::string name = fs::path(file_->path()).filename().string();
    if (!merge->conflicts.empty()) {
        chooser_.reset();
        const size_t count = merge->conflicts.size();
        // The count was read first because this moves the conflicts away. Neither the edits nor
        // the layout change until ChooseSide has settled them.
        merge_ = std::move(*merge);
        return "another editor saved " + name + ", and changed " + std::to_string(count) +
               (count == 1 ? " line" : " lines") + " changed here too: choose ours or theirs for each";
    }
    if (Status taken = TakeMerge(*merge); !taken) return taken.error();
    session_.Note("panel", ours ? "merged" : "read again", file_->path());
    // With no edits of ours this was a plain reload, which the callers tell from a merge by the
    // empty text.
    if (!ours) return std::string();
    return "another editor saved " + name + ": merged with the edits made here" +
           (unsavedEdits() ? ", which stay unsaved (Ctrl+S saves)" : "");
}

// Ctrl+S, in edit mode or after it: the edits into the panel file.
void LiveController::Save() {
    if (!file_) {
        Tell(Error{kNoFileToSave});
        return ShowEditing();
    }
    const Result<std::string> saved = file_->Save();
    // Noted whether it worked or not, so the session's record also holds refused saves.
    session_.Note("edit", "save", saved ? *saved : saved.message());
    Tell(saved ? Status(Ok()) : Status(saved.error()));
    if (saved) {
        std::printf("gaugebench live: %s\n", saved->c_str());
        // Flushed at once, so that whoever reads the output through a pipe sees the line now and
        // not at exit.
        std::fflush(stdout);
    }
    ShowEditing();
}

void LiveController::Tell(const Status& done) {
    // Success clears the last message, so a caller with something to say on success must set
    // message_ after this call.
    message_ = done ? "" : done.message();
    if (!done) std::fprintf(stderr, "gaugebench live: %s\n", done.message().c_str());
    changed_ = true;
}

void LiveController::ShowEditing() {
    changed_ = true;
    const bool unsaved = unsavedEdits();
    if (!editing_) {
        // The title is built from nothing, so whatever was added to it, such as a failed
        // screenshot, disappears at the next call.
        title_ = unsaved ? std::string(kWindowTitle) + " - unsaved edits" : std::string(kWindowTitle);
        return;
    }
    title_ = std::string(kWindowTitle) + " - editing " + file_->path() + (unsaved ? " (unsaved edits)" : "");
}

// A picture that cannot be saved is told in the window's title, where the
// user looks, after what is edited, until one is saved; the flight goes on.
void LiveController::SaveScreenshot() {
    // The session draws into a canvas of its own at the panel's size, and nothing here adds edit
    // mode's outlines or labels to the picture.
    Canvas canvas(session_.panelSize().width, session_.panelSize().height, kPanelColour);
    session_.Render(canvas, text_);
    const fs::path folder = session_.options().screenshotFolder;
    std::error_code error;
    // This form reports through error instead of throwing, and a folder that is already there is
    // no error.
    fs::create_directories(folder, error);
    const fs::path path = ScreenshotPath(folder);
    // Fast: the window stands still while the file is written.
    const Status written = error ? Status(Error{folder.string() + ": " + error.message()})
                                 : WritePng(path.string(), canvas, PngCompression::Fast);
    changed_ = true;
    if (!written) {
        std::fprintf(stderr, "gaugebench live: screenshot not saved: %s\n", written.message().c_str());
        // Called before the reason is added, because it writes the title afresh and would wipe it
        // out.
        ShowEditing();
        title_ += " - screenshot not saved: " + written.message();
        session_.Note("screenshot", path.string(), written.message());
        return;
    }
    std::printf("gaugebench live: screenshot %s\n", path.string().c_str());
    std::fflush(stdout);
    ShowEditing();
    session_.Note("screenshot", path.string(), "");
}

}  // namespace bench
