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
    // and the placeholders alike, moved, sized, added and removed while the
    // gauges fly. Each finished edit goes into the panel file's text (one
    // history for the whole session, which undo and redo walk), the panel is
    // laid out from that text, and the edit is logged. Gauges whose module
    // stays on the panel keep running through every edit. Refused without a
    // panel file.
    Status ToggleEditing();
    bool editing() const { return editing_; }
    // The editor over the panel as laid out now; with a panel file only.
    const PanelEditor& editor() const { return *editor_; }
    // The pointer's press, drag and release, and the keys' nudges: the drag
    // is placed on the panel as it goes; the release and each nudge is one
    // edit. An edit the panel file cannot hold (a place past what it can
    // write) is taken back, and its message returned.
    void EditPress(int32_t x, int32_t y);
    void EditDragTo(int32_t x, int32_t y, bool keepAspect);
    Status EditRelease();
    Status EditNudge(int32_t dx, int32_t dy);
    Status EditUndo();
    Status EditRedo();
    // The modules of the gauges folder that the panel does not place yet,
    // which A offers; each module is placed once.
    std::vector<std::string> AddableModules() const;
    // A new gauge line of `module` at its own size, in the window under a
    // panel pixel, at that pixel; selected.
    Status EditAdd(const std::string& module, int32_t x, int32_t y);
    // The selected gauge's line out of the file.
    Status EditRemove();
    // Saves the edits into the panel file: only the edited numbers change.
    // The message says what was done, or why nothing was: the file changed
    // on disk since it was read (R reads it again), or it cannot be written.
    Result<std::string> SaveEdits();
    // Edits made here that the panel file does not hold yet.
    bool unsavedEdits() const { return fileEdits_ && fileEdits_->unsaved(); }

    // Whether the panel file, or a window bitmap it names, changed on disk
    // since the panel was last read: another editor saved it.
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
    std::string panelStamp_;  // the panel file and its window bitmaps as last read: names, sizes, times
    std::optional<PanelEdits> fileEdits_;  // the panel file's text with the edits made here
    std::optional<PanelEditor> editor_;    // over the panel as laid out now
    std::vector<EditTarget> editTargets_;  // each editor item's gauge or placeholder
    bool editing_ = false;
    // The panel laid out from a panel file's text, the gauges flying on, and
    // a new editor over it that selects `line`.
    Status LayOutFrom(const PanelEdits& edits, std::optional<int> line);
    std::optional<int> SelectedLine() const;
    // A drag placed on the panel as it goes, before it is an edit.
    void Place(size_t item);
    // An edit made in the file's text, which touched `line`: the panel laid
    // out from the text and the edit logged. An edit refused, by the text or
    // by the layout, changes nothing; its message is returned.
    Status Edited(Result<GaugeLineRef> line, const char* what);
    // An editor item's edit, as the file's text takes it: a move or a resize.
    Status TakeItemEdit(const std::optional<ItemEdit>& edit, const char* what);
};

}  // namespace bench
