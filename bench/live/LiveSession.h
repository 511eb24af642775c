#pragma once
// The live panel without its window: both gauges loaded into one host and
// started, the flight, the event log with the sounds they start.
// The window's loop feeds it frames, clicks and keys and draws what it
// renders; tests drive it the same way.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bench/live/LiveFlight.h"
#include "bench/live/LiveOptions.h"
#include "bench/live/MouseAreas.h"
#include "bench/live/PanelEditor.h"
#include "bench/panel/PanelEdits.h"
#include "bench/output/EventLog.h"
#include "bench/panel/Panel.h"
#include "bench/panel/PanelPlatform.h"
#include "bench/panel/PanelSession.h"
#include "bench/watch/PanelLog.h"

namespace bench {

class LiveSession {
public:
    // Reads the scenario, chooses the sound output, works in the gauges
    // folder (the gauges open .\Sound\ against it) and starts both gauges.
    static Result<std::unique_ptr<LiveSession>> Start(const LiveOptions& options);
    LiveSession(const LiveSession&) = delete;
    LiveSession& operator=(const LiveSession&) = delete;

    // One simulator frame of the flight loop, flown by the keys or the
    // scenario played (its clicks included), as `gaugebench run` flies it.
    Status Step();
    // A click at a panel pixel with a host mouse action, as the host sends it.
    host::ClickResult Click(int32_t x, int32_t y, uint32_t action);
    // Edit mode, on a panel file only: the panel's gauge lines, our gauges
    // and the placeholders alike, moved and sized while the gauges fly.
    // Entering it the first time gathers them; the edits and their history
    // last the whole session. Refused without a panel file.
    Status ToggleEditing();
    bool editing() const { return editing_; }
    // The editor, once edit mode was entered.
    bool editorOpened() const { return editor_.has_value(); }
    const PanelEditor& editor() const { return *editor_; }
    // The pointer's press, drag and release, and the keys' nudges, undo and
    // redo: each placed on the panel at once; each finished edit is logged.
    void EditPress(int32_t x, int32_t y);
    void EditDragTo(int32_t x, int32_t y, bool keepAspect);
    // A finished edit that the panel file cannot hold (a place past what it
    // can write) is taken back, and its message returned.
    Status EditRelease();
    Status EditNudge(int32_t dx, int32_t dy);
    void EditUndo();
    void EditRedo();
    // Saves the edits into the panel file: only the edited numbers change.
    // The message says what was done, or why nothing was: the file changed
    // on disk since it was read (R reads it again), or it cannot be written.
    Result<std::string> SaveEdits();
    // Edits made here that the panel file does not hold yet.
    bool unsavedEdits() const { return fileEdits_ && fileEdits_->unsaved(); }

    // Whether the panel file, or a bitmap beside it, changed on disk since
    // the panel was last read: another editor saved it.
    bool PanelChangedOnDisk() const;
    // Reads the panel file again and lays the panel out anew, the gauges
    // flying on (see PanelSession::Relayout); the edits made here are
    // dropped. A file that no longer reads gives its error, and the last
    // good layout stays.
    Status ReloadPanel();

    // A key's command. Playing the scenario starts the gauges afresh first,
    // so that it flies as `gaugebench run` flies it; that fails when they do
    // not start again, or when a click of the scenario lies outside its gauge
    // or on no gauge. Clicks this panel cannot take are skipped with a note.
    Status Command(LiveCommand command);

    // The area under a panel pixel, with what the window shows for it; over
    // a placeholder, its line's name and number.
    struct Hover {
        CursorShape cursor = CursorShape::Arrow;
        std::string helpText;
    };
    Hover HoverAt(int32_t x, int32_t y) const;

    void Render(Canvas& canvas, TextRenderer& text) const { gauges_->panel().Render(canvas, text); }
    frame::Size panelSize() const { return gauges_->panel().size(); }
    const LiveFlight& flight() const { return flight_; }
    const host::VariableStore& variables() const { return gauges_->host().variables(); }
    const PanelSession& gauges() const { return *gauges_; }
    const EventLog& log() const { return log_.events; }
    // Which output plays the gauges' sounds, or that none does, in words.
    const std::string& soundOutput() const { return soundOutput_; }
    // A row of the panel's own in the log, at the current frame.
    void Note(const std::string& kind, const std::string& what, const std::string& detail);
    // The options with every path made absolute: the session works in the
    // gauges folder.
    const LiveOptions& options() const { return options_; }

    // Kills the gauges and writes the log where the options say; the log is
    // written also when a gauge's kill fails.
    Status Finish();

private:
    LiveSession(const LiveOptions& options, flight::Scenario scenario);

    LiveOptions options_;
    LiveFlight flight_;
    PanelLog log_;  // its frame is the session's, counted from its start
    std::optional<PanelPlatform> platform_;
    // What a replay starts afresh. A session that ends early still kills its
    // gauges, before the platform's hook into the log goes.
    std::optional<PanelSession> gauges_;
    std::string soundOutput_;
    std::string panelStamp_;  // the panel folder's files as last read: names, sizes, times
    std::optional<PanelEditor> editor_;
    std::optional<PanelEdits> fileEdits_;  // the panel file's text with the edits made here
    std::vector<EditTarget> editTargets_;  // each editor item's gauge or placeholder
    bool editing_ = false;
    void Place(std::optional<size_t> item);
    // An undo (forward: a redo) of the editor's and the file's text alike.
    void Walk(bool forward);
    void NoteEdit(const char* what, std::optional<size_t> item);
    // A finished edit of the editor's, made in the file's text too; one the
    // text refuses is taken back, and its message returned.
    Status Record(std::optional<size_t> item, const char* what);
};

}  // namespace bench
