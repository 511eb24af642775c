#pragma once
// What the keys and the pointer do in the live window, as logic without a
// window: the window reads its library's events into the plain keys and
// panel pixels below, and shows what this says besides the panel (the
// title, a message, the module chooser, the pointer's help); tests drive it
// the same way, without a window.
//
// Out of edit mode the keys' commands go to the flight session and the
// clicks to the gauges. With a panel file, E turns edit mode on: the
// pointer selects, drags and resizes gauge lines (PanelEditor), the keys
// nudge, undo, redo, add (A's chooser) and remove them, Tab walks the
// selection through the lines, G snaps to a grid, L hides the labels, and
// Enter takes the selected line's numbers typed; each edit going
// into the file's text (LivePanelFile), from which the panel is laid out
// again while the gauges fly on; Ctrl+S saves, Ctrl+Shift+S saves a copy
// under a typed name, and the file is watched for another editor's save,
// which is merged with the edits made here: a line both changed waits for
// the designer's choice, ours (O) or theirs (T), asked line by line. No key
// and no close drops an unsaved edit without asking in the window first.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "bench/live/LiveKeys.h"
#include "bench/live/LivePanelFile.h"
#include "bench/live/LiveSession.h"
#include "bench/live/MouseAreas.h"
#include "bench/live/PanelEditor.h"
#include "bench/render/Canvas.h"
#include "bench/render/TextRenderer.h"

namespace bench {

constexpr const char* kWindowTitle = "gaugebench live";
// How often the panel file is looked at for another editor's save.
constexpr double kPanelLookSeconds = 0.25;
// How many of A's modules its list shows at once, each by its digit; the
// arrows scroll through the rest.
constexpr size_t kMostChoices = 9;

class LiveController {
public:
    // Over a session started on `file`'s text, or on the standard panel
    // without one. `text` draws the screenshots.
    LiveController(LiveSession& session, std::optional<LivePanelFile> file, TextRenderer& text);

    // The input, at `now` seconds of the window's clock. The pointer is at a
    // panel pixel, or off the panel.
    void Key(const KeyPress& key);
    // Text typed, as the keyboard's layout makes it: a copy's name.
    void Type(const std::string& text);
    void MoveTo(std::optional<frame::Point> pixel, bool shift);
    void Press(double now);  // the left button
    void Release();
    void Leave();  // the pointer left the window
    void Close();  // the window's close button
    // Each turn of the window's loop: a held button's repeats, and the
    // panel file's watch.
    void Tick(double now);

    // Whether the window stays; what ended it, when the flight failed.
    bool running() const { return running_; }
    const Status& failure() const { return failure_; }
    // Said on the terminal as the window closes: the unsaved edits that the
    // close drops, if any.
    void SayWhatTheCloseDrops() const;

    // What the window shows besides the panel.
    const std::string& title() const { return title_; }
    // What an edit, a save or the panel file's watch has to say; empty for
    // nothing.
    const std::string& message() const { return message_; }
    // Edit mode's status line: the selected line's name, line, window and
    // numbers, or the numbers being typed after Enter; empty out of edit
    // mode.
    std::string StatusLine() const;
    // Whether edit mode labels every line (L hides them).
    bool labels() const { return labels_; }
    // A's list of modules, as lines to show where A was pressed; empty
    // while it is closed.
    std::vector<std::string> ChooserLines() const;
    // The question the window asks before it drops unsaved edits, for a
    // line both this window and another editor changed, or for a copy's
    // name, as lines; empty while none is asked.
    std::vector<std::string> QuestionLines() const;
    const LiveSession::Hover& hover() const { return hover_; }
    std::optional<frame::Point> pointer() const { return pointer_; }
    bool overlay() const { return overlay_; }
    bool editing() const { return editing_; }
    // The gauge lines as the panel shows them now, and the one selected.
    PanelView view() const;
    std::optional<int> selected() const { return editor_.selected(); }
    // Whether anything shown changed since the last call.
    bool TakeChange();

    // The modules of the gauges folder that the panel does not place yet,
    // which A offers; each module is placed once.
    std::vector<std::string> AddableModules() const;
    bool unsavedEdits() const { return file_ && file_->unsaved(); }
    const std::optional<LivePanelFile>& file() const { return file_; }

private:
    void Do(LiveCommand command);
    // Esc, Q and the close button: the window closes, or asks first when
    // edits are unsaved.
    void Quit();
    // The answer to the question asked: any key.
    void Answer(const KeyPress& key);
    void Edit(LiveCommand command);
    void OfferModules();
    // While the list shows, letters narrow it, Backspace takes the last
    // back, the arrows and Page keys move the highlight (scrolling), Enter
    // adds the highlighted module and a digit the module shown by it, and
    // Esc closes it; every other key waits.
    void Choose(const KeyPress& key);
    // Enter: the selected line's numbers to type over. While they are typed,
    // Enter takes them, Esc drops them and keys that type nothing wait.
    void OpenEntry();
    void TypeEntry(const KeyPress& key);
    Status TakeTyped();
    void ToggleEditing();
    void Reload();
    void WatchPanelFile();
    // The file on disk merged with the edits made here: taken at once, or
    // kept to ask about the lines both changed. What to tell, empty for
    // nothing.
    Result<std::string> MergeFromDisk();
    void Save();
    // Ctrl+Shift+S: the name of a copy, typed and confirmed by Enter.
    void NameKey(const KeyPress& key);
    void SaveCopy();
    // While another editor's save waits to be merged, O or T chooses for the
    // first line still open, ours or theirs; the merge is taken once each
    // is chosen.
    void ChooseSide(const KeyPress& key);
    // The merge made the text edited here: laid out, with the history of
    // every line that stays ours; refused, it changes nothing.
    Status TakeMerge(const PanelMerge& merge);
    std::vector<std::string> MergeLines() const;
    void SaveScreenshot();
    // The title says whether edit mode is on and whether edits are unsaved.
    void ShowEditing();

    // An edit made in the file's text, which touched `line`: the panel laid
    // out from the text, the line selected and the edit logged. An edit
    // refused, by the text or by the layout, changes nothing and is told.
    Status Edited(const Result<GaugeLineRef>& line, const std::string& what);
    // A finished drag or a nudge, as the file's text takes it: a move or a
    // resize.
    Status TakeItemEdit(const std::optional<ItemEdit>& edit, const char* what);
    // A finished drag: a move whose top left corner leaves its own window
    // for another moves the line into that window's section; else as
    // TakeItemEdit.
    Status TakeDrag(const std::optional<ItemEdit>& edit);
    Status Add(const std::string& module, frame::Point at);
    Status Remove();
    // What could not be done, in the window and on the terminal; the next
    // that works clears it.
    void Tell(const Status& done);

    LiveSession& session_;
    std::optional<LivePanelFile> file_;
    TextRenderer& text_;
    PanelEditor editor_;
    bool editing_ = false;
    std::string message_;
    // A's list: the modules offered, and the panel pixel the chosen one goes
    // to; the letters typed, which keep the modules whose names hold them;
    // the one Enter adds, and the first shown, among those kept.
    struct Chooser {
        std::vector<std::string> modules;
        frame::Point at;
        std::string typed;
        size_t highlighted = 0;
        size_t first = 0;
        std::vector<std::string> Kept() const;
    };
    std::optional<Chooser> chooser_;
    // The numbers typed after Enter, and the line they are for.
    struct Entry {
        int line;
        std::string typed;
    };
    std::optional<Entry> entry_;
    bool labels_ = true;
    // Asked before unsaved edits go: S saves and closes, D drops them and
    // closes; R reads the file again. Any other key keeps them.
    enum class Question { Close, Reload };
    std::optional<Question> question_;
    // Another editor's save, merged, while a line both changed waits.
    std::optional<PanelMerge> merge_;
    // Ctrl+Shift+S: the copy's name typed so far; Enter once more overwrites
    // a file of that name.
    struct CopyName {
        std::string name;
        bool overwrite = false;
    };
    std::optional<CopyName> copyName_;
    bool dragging_ = false;  // edit mode: the left button is down on the panel
    std::optional<frame::Point> pointer_;
    LiveSession::Hover hover_;
    MouseRepeat repeat_;
    double nextPanelLook_ = 0;
    std::string title_;
    bool overlay_ = false;
    bool running_ = true;
    Status failure_ = Ok();
    bool changed_ = true;
};

}  // namespace bench
