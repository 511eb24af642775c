/*
 * Brings a panel up step by step, handing back the running panel or the first error that stops it.
 */
#include "bench/panel/RunningPanel.h"

#include <cstdio>
#include <filesystem>

#include "bench/panel/GaugesFolder.h"
#include "host/SoundCatalogue.h"

namespace bench {

Result<std::unique_ptr<RunningPanel>> StartPanel(const PanelStart& start, PanelLayout layout, PanelLog& log) {
    Result<std::filesystem::path> working = WorkInGaugesFolder(start.gaugesFolder);
    if (!working) return working.error();
    // This sets the platform but loads no gauge; that waits for `session.Start()`, by when the
    // output and sound watcher are in place.
    auto panel = std::make_unique<RunningPanel>(start, std::move(layout), log);
    panel->outputSet = platform::SetAudioOutput(start.output);
    // A missing output does not stop the start; the panel runs on without one.
    if (!panel->outputSet) platform::SetAudioOutput(platform::AudioOutputKind::None);
    // Whichever output plays, the log lists the sounds started.
    log.sounds.emplace(host::SoundCatalogue::FromFolder((*working / "Sound").string()));
    if (Status started = panel->session.Start(); !started) return started.error();
    if (const std::string past = panel->session.panel().PastTheirWindowsNote(); !past.empty()) {
        std::fprintf(stderr, "%s: note: %s\n", start.command.c_str(), past.c_str());
    }
    return panel;
}

}  // namespace bench
