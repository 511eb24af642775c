#include "bench/live/LiveMain.h"

#include <SDL.h>

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <filesystem>

#include "bench/live/EditOverlay.h"
#include "bench/live/LiveSession.h"
#include "bench/live/LiveWindow.h"
#include "bench/live/StateOverlay.h"
#include "bench/output/PngFile.h"
#include "bench/command/StopSignals.h"

namespace bench {

using namespace frame;

namespace fs = std::filesystem;

namespace {

constexpr int32_t kHelpLineHeight = 18;
constexpr int32_t kOverlayLineHeight = 16;
constexpr int32_t kHelpOffsetX = 18;  // the help box sits below and right of the pointer
constexpr int32_t kHelpOffsetY = 22;
constexpr int32_t kOverlayMargin = 8;
constexpr double kMostFramesBehindSeconds = 0.5;
constexpr const char* kWindowTitle = "gaugebench live";
// How often the panel file is looked at for another editor's save.
constexpr double kPanelLookSeconds = 0.25;
// How many modules A offers at most, each chosen by its digit.
constexpr size_t kMostChoices = 9;

int Fail(const std::string& message) {
    std::fprintf(stderr, "gaugebench live: %s\n", message.c_str());
    return 1;
}

// A file name for a screenshot that names its moment and overwrites nothing.
fs::path ScreenshotPath(const fs::path& folder) {
    const std::time_t now = std::time(nullptr);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", std::localtime(&now));
    fs::path path = folder / (std::string("gaugebench-") + stamp + ".png");
    for (int n = 2; fs::exists(path); ++n) path = folder / (std::string("gaugebench-") + stamp + "-" + std::to_string(n) + ".png");
    return path;
}

// SDL falls back to drawing off screen when it finds no display: a window
// nobody sees, that nobody can close. That is wanted only when asked for.
bool ShowsOnScreen(const char* videoDriver) {
    const std::string driver = videoDriver != nullptr ? videoDriver : "";
    return (driver != "offscreen" && driver != "dummy") || std::getenv("SDL_VIDEODRIVER") != nullptr;
}

class SdlVideo {
public:
    SdlVideo() : ok_(SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {}
    ~SdlVideo() {
        if (ok_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    SdlVideo(const SdlVideo&) = delete;
    SdlVideo& operator=(const SdlVideo&) = delete;
    bool ok() const { return ok_; }

private:
    bool ok_;
};

// The window's loop: events between frames, one simulator frame per period,
// a fresh picture after each frame or change.
class LiveLoop {
public:
    LiveLoop(LiveSession& session, LiveWindow& window, TextRenderer& text)
        : session_(session), window_(window), text_(text), options_(session.options()),
          canvas_(session.panelSize().width, session.panelSize().height, kPanelColour) {}

    Status Run() {
        const double period = 1.0 / options_.frameRate;
        double nextFrame = 0;
        while (running_ && StopSignals::Received() == 0) {
            const double wait = nextFrame - Now();
            SDL_Event event;
            if (SDL_WaitEventTimeout(&event, std::max(1, static_cast<int>(wait * 1000)))) {
                Handle(event);
                while (running_ && SDL_PollEvent(&event)) Handle(event);
            }
            if (!running_) break;
            if (Now() >= nextFrame) {
                if (Status stepped = session_.Step(); !stepped) return stepped;
                nextFrame += period;
                // A loop that fell far behind (a dragged window) starts afresh.
                if (Now() - nextFrame > kMostFramesBehindSeconds) nextFrame = Now();
                dirty_ = true;
            }
            if (repeat_.Due(Now()) && pointer_) session_.Click(pointer_->x, pointer_->y, kMouseLeftRepeat);
            WatchPanelFile();
            if (dirty_) {
                if (Status shown = Show(); !shown) return shown;
            }
        }
        return failure_;
    }

private:
    double Now() const {
        return static_cast<double>(SDL_GetPerformanceCounter() - start_) / static_cast<double>(SDL_GetPerformanceFrequency());
    }

    void Handle(const SDL_Event& event) {
        switch (event.type) {
            case SDL_QUIT: running_ = false; break;
            case SDL_KEYDOWN: {
                if ((event.key.keysym.mod & KMOD_CTRL) != 0 && event.key.keysym.sym == SDLK_s) {
                    Save();
                    break;
                }
                if (session_.editing() && EditKey(event.key.keysym)) break;
                const std::optional<LiveCommand> command = CommandForKey(event.key.keysym.sym);
                // A held key repeats only what steers the aircraft.
                if (command && (event.key.repeat == 0 || IsFlightCommand(*command))) Do(*command);
                break;
            }
            case SDL_MOUSEMOTION:
                MoveTo(event.motion.x, event.motion.y);
                if (session_.editing() && dragging_ && pointer_) {
                    session_.EditDragTo(pointer_->x, pointer_->y, (SDL_GetModState() & KMOD_SHIFT) != 0);
                    dirty_ = true;
                }
                break;
            case SDL_MOUSEBUTTONDOWN:
                if (event.button.button != SDL_BUTTON_LEFT) break;
                MoveTo(event.button.x, event.button.y);
                if (!pointer_) break;
                // In edit mode the clicks go to the editor, not to the gauges.
                if (session_.editing()) {
                    choices_.clear();
                    session_.EditPress(pointer_->x, pointer_->y);
                    dragging_ = true;
                    dirty_ = true;
                    break;
                }
                session_.Click(pointer_->x, pointer_->y, kMouseLeftClick);
                repeat_.Press(Now());
                break;
            case SDL_MOUSEBUTTONUP:
                if (event.button.button != SDL_BUTTON_LEFT) break;
                repeat_.Release();
                if (dragging_) {
                    dragging_ = false;
                    Tell(session_.EditRelease());
                    ShowEditing();
                }
                break;
            case SDL_WINDOWEVENT:
                if (event.window.event == SDL_WINDOWEVENT_LEAVE) {
                    pointer_.reset();
                    repeat_.Release();
                    ShowHover(LiveSession::Hover{});
                }
                dirty_ = true;
                break;
            default: break;
        }
    }

    void Do(LiveCommand command) {
        switch (command) {
            case LiveCommand::Quit: running_ = false; break;
            case LiveCommand::Overlay:
                overlay_ = !overlay_;
                dirty_ = true;
                break;
            case LiveCommand::Screenshot: SaveScreenshot(); break;
            case LiveCommand::Reload: Reload(); break;
            case LiveCommand::Edit:
                if (Status toggled = session_.ToggleEditing(); !toggled) {
                    std::fprintf(stderr, "gaugebench live: %s\n", toggled.message().c_str());
                    window_.SetTitle(std::string(kWindowTitle) + " - " + toggled.message());
                    break;
                }
                dragging_ = false;
                repeat_.Release();
                ShowEditing();
                break;
            default:
                if (Status done = session_.Command(command); !done) {
                    failure_ = done;
                    running_ = false;
                }
                dirty_ = true;
                break;
        }
    }

    // Edit mode's keys: arrows nudge the selected gauge by a unit (ten with
    // Shift), Ctrl+Z and Ctrl+Y undo and redo, A offers the modules to add
    // where the pointer is, Delete removes the selected gauge's line. False
    // for a key it leaves to the flight: the arrows steer the aircraft while
    // nothing is selected.
    bool EditKey(const SDL_Keysym& key) {
        if (!choices_.empty()) return Choose(key);
        const bool control = (key.mod & KMOD_CTRL) != 0;
        const int32_t step = (key.mod & KMOD_SHIFT) != 0 ? 10 : 1;
        if (control && key.sym == SDLK_z) {
            Tell(session_.EditUndo());
        } else if (control && key.sym == SDLK_y) {
            Tell(session_.EditRedo());
        } else if (!control && key.sym == SDLK_a) {
            OfferModules();
        } else if (key.sym == SDLK_DELETE) {
            Tell(session_.EditRemove());
        } else if (session_.editor().selected() && (key.sym == SDLK_LEFT || key.sym == SDLK_RIGHT || key.sym == SDLK_UP ||
                                                    key.sym == SDLK_DOWN)) {
            const int32_t dx = key.sym == SDLK_LEFT ? -step : key.sym == SDLK_RIGHT ? step : 0;
            const int32_t dy = key.sym == SDLK_UP ? -step : key.sym == SDLK_DOWN ? step : 0;
            Tell(session_.EditNudge(dx, dy));
        } else {
            return false;
        }
        ShowEditing();
        return true;
    }

    // A: the short list of the modules the panel does not place yet, shown
    // where the pointer is, which is where the chosen one goes.
    void OfferModules() {
        if (!pointer_ || !session_.editor().WindowAt(pointer_->x, pointer_->y)) {
            return Tell(Error{"point into a window where the gauge goes, then press A"});
        }
        choices_ = session_.AddableModules();
        if (choices_.empty()) return Tell(Error{"every module of the gauges folder is on the panel already"});
        addAt_ = *pointer_;
        addAtWindow_ = windowMouse_;
        std::vector<std::string> lines{"add a gauge at " + session_.editor().Readout(addAt_.x, addAt_.y) + ":"};
        for (size_t i = 0; i < choices_.size() && i < kMostChoices; ++i) {
            lines.push_back(std::to_string(i + 1) + "  " + choices_[i]);
        }
        if (choices_.size() > kMostChoices) {
            lines.push_back("(the first " + std::to_string(kMostChoices) + " of " + std::to_string(choices_.size()) + ")");
        }
        lines.push_back("Esc: none");
        choiceBox_ = TextBox(text_, lines, kHelpLineHeight);
        dirty_ = true;
    }

    // While the list shows, a digit adds its module and Esc closes it; every
    // other key waits.
    bool Choose(const SDL_Keysym& key) {
        const int32_t digit = key.sym >= SDLK_1 && key.sym <= SDLK_9       ? key.sym - SDLK_1
                              : key.sym >= SDLK_KP_1 && key.sym <= SDLK_KP_9 ? key.sym - SDLK_KP_1
                                                                            : -1;
        if (digit >= 0 && static_cast<size_t>(digit) < std::min(choices_.size(), kMostChoices)) {
            const std::string module = choices_[static_cast<size_t>(digit)];
            choices_.clear();
            Tell(session_.EditAdd(module, addAt_.x, addAt_.y));
        } else if (key.sym == SDLK_ESCAPE) {
            choices_.clear();
        }
        ShowEditing();
        return true;
    }

    // Reads the panel file again; a file that no longer reads is told in the
    // window, over the last good layout, until one reads.
    void Reload() {
        choices_.clear();
        const Status reloaded = session_.ReloadPanel();
        panelMessage_ = reloaded ? "" : reloaded.message();
        if (!reloaded) std::fprintf(stderr, "gaugebench live: %s\n", reloaded.message().c_str());
        dragging_ = false;
        ShowEditing();
    }

    // Another editor saved the panel file or a window bitmap it names: the
    // panel is read again, unless edits made here are unsaved, which it
    // would drop.
    void WatchPanelFile() {
        if (Now() < nextPanelLook_) return;
        nextPanelLook_ = Now() + kPanelLookSeconds;
        if (!session_.PanelChangedOnDisk()) return;
        if (session_.unsavedEdits()) {
            const std::string changed = "the panel file changed on disk; R reads it again and drops the edits made here";
            if (panelMessage_ != changed) {
                panelMessage_ = changed;
                dirty_ = true;
            }
            return;
        }
        Reload();
    }

    // Ctrl+S, in edit mode or after it: the edits into the panel file.
    void Save() {
        const Result<std::string> saved = session_.SaveEdits();
        Tell(saved ? Status(Ok()) : Status(saved.error()));
        if (saved) {
            std::printf("gaugebench live: %s\n", saved->c_str());
            std::fflush(stdout);
        }
        ShowEditing();
    }

    // What an edit or a save could not do, in the window and on the
    // terminal; the next that works clears it.
    void Tell(const Status& done) {
        panelMessage_ = done ? "" : done.message();
        if (!done) std::fprintf(stderr, "gaugebench live: %s\n", done.message().c_str());
        dirty_ = true;
    }

    // The title says whether edit mode is on and whether edits are unsaved.
    void ShowEditing() {
        dirty_ = true;
        if (!session_.editing()) {
            window_.SetTitle(session_.unsavedEdits() ? std::string(kWindowTitle) + " - unsaved edits"
                                                     : std::string(kWindowTitle));
            return;
        }
        window_.SetTitle(std::string(kWindowTitle) + " - editing " + options_.panelPath +
                         (session_.unsavedEdits() ? " (unsaved edits)" : ""));
    }

    // A picture that cannot be saved is told in the window's title, where
    // the user looks, until one is saved; the flight goes on.
    void SaveScreenshot() {
        session_.Render(canvas_, text_);
        const fs::path folder = options_.screenshotFolder;
        std::error_code error;
        fs::create_directories(folder, error);
        const fs::path path = ScreenshotPath(folder);
        // Fast: the window stands still while the file is written.
        const Status written = error ? Status(Error{folder.string() + ": " + error.message()})
                                     : WritePng(path.string(), canvas_, PngCompression::Fast);
        if (!written) {
            std::fprintf(stderr, "gaugebench live: screenshot not saved: %s\n", written.message().c_str());
            window_.SetTitle(std::string(kWindowTitle) + " - screenshot not saved: " + written.message());
            session_.Note("screenshot", path.string(), written.message());
            return;
        }
        std::printf("gaugebench live: screenshot %s\n", path.c_str());
        std::fflush(stdout);
        window_.SetTitle(kWindowTitle);
        session_.Note("screenshot", path.string(), "");
    }

    void MoveTo(int32_t windowX, int32_t windowY) {
        windowMouse_ = Point{windowX, windowY};
        pointer_ = window_.PanelPixelAt(windowX, windowY);
        ShowHover(pointer_ ? session_.HoverAt(pointer_->x, pointer_->y) : LiveSession::Hover{});
    }

    void ShowHover(const LiveSession::Hover& hover) {
        window_.SetCursor(hover.cursor);
        if (hover.helpText == helpText_) return;
        helpText_ = hover.helpText;
        if (!helpText_.empty()) helpBox_ = TextBox(text_, {helpText_}, kHelpLineHeight);
        dirty_ = true;
    }

    Status Show() {
        dirty_ = false;
        session_.Render(canvas_, text_);
        std::vector<LiveWindow::Box> boxes;
        Canvas readout;
        Canvas message;
        if (!panelMessage_.empty()) {
            message = TextBox(text_, {panelMessage_}, kHelpLineHeight);
            boxes.push_back(LiveWindow::Box{&message, kOverlayMargin, kOverlayMargin});
        }
        if (session_.editing()) {
            DrawEditOverlay(canvas_, text_, session_.editor());
            if (pointer_) {
                readout = TextBox(text_, {session_.editor().Readout(pointer_->x, pointer_->y)}, kHelpLineHeight);
                boxes.push_back(LiveWindow::Box{&readout, kOverlayMargin, window_.size().height - readout.height() - kOverlayMargin});
            }
            if (!choices_.empty()) boxes.push_back(LiveWindow::Box{&choiceBox_, addAtWindow_.x, addAtWindow_.y});
        }
        Canvas overlay;
        if (overlay_) {
            overlay = TextBox(text_, StateOverlayLines(session_.flight(), session_.variables()), kOverlayLineHeight);
            boxes.push_back(LiveWindow::Box{&overlay, window_.size().width - overlay.width() - kOverlayMargin,
                                            window_.size().height - overlay.height() - kOverlayMargin});
        }
        if (!helpText_.empty() && pointer_) {
            boxes.push_back(LiveWindow::Box{&helpBox_, windowMouse_.x + kHelpOffsetX, windowMouse_.y + kHelpOffsetY});
        }
        return window_.Present(canvas_, boxes);
    }

    LiveSession& session_;
    LiveWindow& window_;
    TextRenderer& text_;
    const LiveOptions& options_;
    Canvas canvas_;
    bool dragging_ = false;  // edit mode: the left button is down on the panel
    std::string panelMessage_;  // what the window says of the panel file: it does not read, or changed on disk
    // Edit mode's A: the modules offered, and where the chosen one goes.
    std::vector<std::string> choices_;
    Point addAt_{0, 0};
    Point addAtWindow_{0, 0};
    Canvas choiceBox_;
    double nextPanelLook_ = 0;
    Canvas helpBox_;
    std::string helpText_;
    std::optional<Point> pointer_;  // the panel pixel under the mouse
    Point windowMouse_{0, 0};
    MouseRepeat repeat_;
    Uint64 start_ = SDL_GetPerformanceCounter();
    Status failure_ = Ok();  // what ended the loop, when it failed
    bool running_ = true;
    bool overlay_ = false;
    bool dirty_ = true;
};

}  // namespace

int RunLive(const std::vector<std::string>& arguments, const std::string& defaultGaugesFolder) {
    LiveOptions defaults;
    defaults.gaugesFolder = defaultGaugesFolder;
    Result<LiveOptions> options = ParseLiveOptions(arguments, defaults);
    if (!options) {
        std::fprintf(stderr, "gaugebench live: %s (see gaugebench live --help)\n", options.message().c_str());
        return 2;
    }
    if (options->help) {
        PrintLiveUsage(stdout);
        return 0;
    }

    Result<std::unique_ptr<TextRenderer>> font = TextRenderer::Open(DefaultFontPaths());
    if (!font) return Fail(font.message());
    // Ctrl-C and SIGTERM end the window as its closing does, and the exit
    // status says which signal it was, as for the headless run.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    const StopSignals stopSignals;
    SdlVideo video;
    if (!video.ok()) return Fail(std::string("cannot open the display: ") + SDL_GetError());
    if (!ShowsOnScreen(SDL_GetCurrentVideoDriver())) {
        return Fail("no display to show the window on (DISPLAY and WAYLAND_DISPLAY are unset); "
                    "SDL_VIDEODRIVER=offscreen runs it unseen");
    }
    Result<std::unique_ptr<LiveSession>> session = LiveSession::Start(*options);
    if (!session) return Fail(session.message());
    Result<std::unique_ptr<LiveWindow>> window = LiveWindow::Open(kWindowTitle, (*session)->panelSize(), options->scale);
    if (!window) return Fail(window.message());
    std::printf("gaugebench live: panel %dx%d at scale %g on SDL's %s video; O shows the state, S flies the scenario, "
                "Esc quits\n",
                (*session)->panelSize().width, (*session)->panelSize().height, (*window)->scale(), SDL_GetCurrentVideoDriver());
    std::printf("gaugebench live: %s\n", (*session)->soundOutput().c_str());
    std::fflush(stdout);

    LiveLoop loop(**session, **window, **font);
    const Status ran = loop.Run();
    const Status finished = (*session)->Finish();
    if (!ran) return Fail(ran.message());
    if (!finished) return Fail(finished.message());
    return StopSignals::Received() != 0 ? 128 + StopSignals::Received() : 0;
}

}  // namespace bench
