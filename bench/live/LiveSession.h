#pragma once
// The live panel's flight, without its window or its editor: the panel's
// gauges loaded into one host and started, the flight, the event log with
// the sounds they start, the clicks and the keys' commands. The window's
// loop feeds it frames; the controller (LiveController.h) its clicks and
// commands, and the panel file's text to lay out; tests drive it the same
// way.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bench/live/LiveFlight.h"
#include "bench/live/LiveOptions.h"
#include "bench/live/MouseAreas.h"
#include "bench/output/EventLog.h"
#include "bench/panel/Panel.h"
#include "bench/panel/PanelFile.h"
#include "bench/panel/PanelSession.h"
#include "bench/panel/RunningPanel.h"
#include "bench/watch/PanelLog.h"

namespace bench {

class LiveSession {
public:
    // Reads the scenario, lays out the panel file's text (none: the
    // standard panel) and starts the panel as `gaugebench run` starts it
    // (RunningPanel.h), with the sound output the options choose.
    static Result<std::unique_ptr<LiveSession>> Start(const LiveOptions& options, const PanelFile* panelFile);
    LiveSession(const LiveSession&) = delete;
    LiveSession& operator=(const LiveSession&) = delete;

    // One simulator frame of the flight loop, flown by the keys or the
    // scenario played (its clicks included), as `gaugebench run` flies it.
    Status Step();
    // A click at a panel pixel with a host mouse action, as the host sends it.
    host::ClickResult Click(int32_t x, int32_t y, uint32_t action);
    // The panel laid out from a panel file's text while the gauges fly on
    // (see PanelSession::Relayout); the layout's notes are printed when
    // they differ from the last printed, at the start or since. A text
    // that cannot be laid out gives its error, and the panel stays as it
    // was; a gauge that faulted at its start gives its fault, the panel laid
    // out all the same.
    Status LayOut(const PanelFile& file);
    // Edit mode: a panel file's line placed anew while it is dragged.
    void Place(int line, const PixelRect& area) { panel_->session.PlaceLine(line, area); }

    // A key's command. Playing the scenario starts the gauges afresh first,
    // so that it flies as `gaugebench run` flies it; that fails when they do
    // not start again, or when a click of the scenario lies outside its gauge
    // or on no gauge. Clicks this panel cannot take are skipped with a note.
    Status Command(LiveCommand command);

    // The area under a panel pixel, with what the window shows for it; over
    // a placeholder, its line's name and number, and the module the name is
    // a slip of, if any.
    struct Hover {
        CursorShape cursor = CursorShape::Arrow;
        std::string helpText;
    };
    Hover HoverAt(int32_t x, int32_t y) const;

    void Render(Canvas& canvas, TextRenderer& text) const { panel_->session.panel().Render(canvas, text); }
    frame::Size panelSize() const { return panel_->session.panel().size(); }
    const LiveFlight& flight() const { return flight_; }
    const host::VariableStore& variables() const { return panel_->session.host().variables(); }
    const PanelSession& gauges() const { return panel_->session; }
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
    // A session that ends early still kills its gauges.
    std::unique_ptr<RunningPanel> panel_;
    std::string soundOutput_;
    std::vector<std::string> notes_;  // the layout's notes as last printed
    void PrintNotes(const std::vector<std::string>& notes);
};

}  // namespace bench
