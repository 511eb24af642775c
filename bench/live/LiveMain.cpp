/*
 * Opens the panel in an SDL window and runs it until the user or a signal ends it. RunLive sets up
 * the font, the signals, SDL's video, the panel file, the session and the window, in an order the
 * later steps rely on, and hands them to a LiveLoop. The loop turns SDL events into controller
 * calls, steps the session once per frame period and redraws when its dirty flag is set. The panel
 * is drawn in its own pixels into one canvas; text boxes are laid over it in window pixels. Once
 * the loop has ended, the session is finished even after a failure, and the outcome becomes the
 * exit status.
 */
#include "bench/live/LiveMain.h"

#include <SDL.h>

#include <cstdlib>

#include "bench/live/EditOverlay.h"
#include "bench/live/LiveController.h"
#include "bench/live/LiveSession.h"
#include "bench/live/LiveWindow.h"
#include "bench/live/StateOverlay.h"
#include "bench/command/StopSignals.h"

namespace bench {

using namespace frame;

namespace {

constexpr int32_t kHelpLineHeight = 18;
constexpr int32_t kOverlayLineHeight = 16;
constexpr int32_t kHelpOffsetX = 18;  // the help box sits below and right of the pointer
constexpr int32_t kHelpOffsetY = 22;
constexpr int32_t kOverlayMargin = 8;
// At 20 frames a second this is ten frames: a loop less far behind makes them up by stepping with
// waits of at most 1 ms, and one further behind drops them.
constexpr double kMostFramesBehindSeconds = 0.5;

// Returns 1 so that a caller can print and leave in one statement; a bad command line returns 2
// instead.
int Fail(const std::string& message) {
    std::fprintf(stderr, "gaugebench live: %s\n", message.c_str());
    return 1;
}

// SDL falls back to drawing off screen when it finds no display: a window
// nobody sees, that nobody can close. That is wanted only when asked for.
bool ShowsOnScreen(const char* videoDriver) {
    // A std::string cannot be built from a null pointer, so a missing driver name becomes an empty
    // one, which counts as on screen.
    const std::string driver = videoDriver != nullptr ? videoDriver : "";
    // With "dummy" chosen by SDL itself and SDL_VIDEODRIVER unset this is false and RunLive stops;
    // with SDL_VIDEODRIVER=offscreen it is true and the bench runs unseen.
    return (driver != "offscreen" && driver != "dummy") || std::getenv("SDL_VIDEODRIVER") != nullptr;
}

// Holds SDL's video for as long as it lives. RunLive declares it before the session and the
// window, so it is destroyed after both.
class SdlVideo {
public:
    SdlVideo() : ok_(SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {}
    ~SdlVideo() {
        // SDL counts the starts of a subsystem, so only a start that succeeded is paired with a
        // quit.
        if (ok_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    // A copy would quit the subsystem a second time for a single start.
    SdlVideo(const SdlVideo&) = delete;
    SdlVideo& operator=(const SdlVideo&) = delete;
    bool ok() const { return ok_; }

private:
    bool ok_;
};

// A key as the controller reads it: letters, digits and signs are SDL's
// codes already; the keypad's digits and signs are the same characters.
KeyPress KeyOf(const SDL_KeyboardEvent& event) {
    const SDL_Keycode sym = event.keysym.sym;
    // The code stays kNone for a key that none of the branches below knows; the modifiers and the
    // repeat flag are passed on all the same.
    KeyPress key{keys::kNone, (event.keysym.mod & KMOD_CTRL) != 0, (event.keysym.mod & KMOD_SHIFT) != 0, event.repeat != 0};
    if (sym >= SDLK_KP_1 && sym <= SDLK_KP_9) {
        // SDL numbers the keypad's 1 to 9 in a row, so keypad 7 gives '1' + 6 = '7'. Its 0 comes
        // after the 9 and needs a branch of its own.
        key.code = '1' + (sym - SDLK_KP_1);
    } else if (sym == SDLK_KP_0) {
        key.code = '0';
    } else if (sym == SDLK_KP_ENTER) {
        key.code = keys::kEnter;
    } else if (sym == SDLK_KP_PLUS || sym == SDLK_KP_MINUS) {
        key.code = sym == SDLK_KP_PLUS ? '+' : '-';
    } else if (sym > 0 && sym < 128) {
        // SDL gives a letter key the code of the small letter whether or not Shift is down, so S
        // arrives as 's' and only the shift flag tells the two apart.
        key.code = sym;
    } else {
        switch (sym) {
            case SDLK_UP: key.code = keys::kUp; break;
            case SDLK_DOWN: key.code = keys::kDown; break;
            case SDLK_LEFT: key.code = keys::kLeft; break;
            case SDLK_RIGHT: key.code = keys::kRight; break;
            case SDLK_PAGEUP: key.code = keys::kPageUp; break;
            case SDLK_PAGEDOWN: key.code = keys::kPageDown; break;
            case SDLK_F12: key.code = keys::kF12; break;
            default: break;
        }
    }
    return key;
}

// The window's loop: SDL's events read into the controller's input between
// frames, one simulator frame per period, a fresh picture after each frame
// or change of what the controller shows.
class LiveLoop {
public:
    // Keeps references only: the four objects must outlive the loop. The canvas has the panel's
    // size, not the window's.
    LiveLoop(LiveSession& session, LiveController& controller, LiveWindow& window, TextRenderer& text)
        : session_(session), controller_(controller), window_(window), text_(text),
          canvas_(session.panelSize().width, session.panelSize().height, kPanelColour) {}

    Status Run() {
        const double period = 1.0 / session_.options().frameRate;
        // Now() counts from the loop's construction, so a due time of 0 makes the first frame due
        // at once.
        double nextFrame = 0;
        while (controller_.running() && StopSignals::Received() == 0) {
            const double wait = nextFrame - Now();
            SDL_Event event;
            // Sleeps until the next frame is due or an event arrives: 0.0304 s ahead gives 30 ms.
            // The floor of 1 ms matters when the loop is late, since SDL takes a timeout of -1 as
            // waiting without end, and it keeps the last fraction of a millisecond from becoming a
            // busy loop.
            if (SDL_WaitEventTimeout(&event, std::max(1, static_cast<int>(wait * 1000)))) {
                // The whole queue is emptied before the frame, so that a burst of pointer moves
                // costs one picture and not one each. Events behind the one that closes the window
                // are left unread.
                Handle(event);
                while (controller_.running() && SDL_PollEvent(&event)) Handle(event);
            }
            if (!controller_.running()) break;
            if (Now() >= nextFrame) {
                if (Status stepped = session_.Step(); !stepped) return stepped;
                // Counted on from the due time, not from now, so that lateness does not add up:
                // with a period of 0.05 s, a frame due at 1.00 and stepped at 1.01 is followed by
                // one due at 1.05.
                nextFrame += period;
                // A loop that fell far behind (a dragged window) starts afresh.
                if (Now() - nextFrame > kMostFramesBehindSeconds) nextFrame = Now();
                dirty_ = true;
            }
            controller_.Tick(Now());
            // Asked on every pass, not just after a frame, so that what a key or the pointer
            // changed is shown before the next frame falls due.
            if (controller_.TakeChange()) dirty_ = true;
            if (controller_.title() != title_) {
                title_ = controller_.title();
                window_.SetTitle(title_);
            }
            if (dirty_) {
                if (Status shown = Show(); !shown) return shown;
            }
        }
        // Reached by a signal as well as by closing; errors of a step or of drawing have returned
        // above.
        return controller_.failure();
    }

private:
    double Now() const {
        // The counter's difference is taken in whole ticks before the division, so no precision is
        // lost to a large start value: 3,000,000 ticks at 1,000,000 a second are 3.0 s.
        return static_cast<double>(SDL_GetPerformanceCounter() - start_) / static_cast<double>(SDL_GetPerformanceFrequency());
    }

    void Handle(const SDL_Event& event) {
        switch (event.type) {
            case SDL_QUIT: controller_.Close(); break;
            case SDL_KEYDOWN: controller_.Key(KeyOf(event.key)); break;
            // A typed character reaches the controller twice, as a key code through Key and as
            // SDL's UTF-8 text through Type.
            case SDL_TEXTINPUT: controller_.Type(event.text.text); break;
            case SDL_MOUSEMOTION: MoveTo(event.motion.x, event.motion.y); break;
            case SDL_MOUSEBUTTONDOWN:
                if (event.button.button != SDL_BUTTON_LEFT) break;
                // Press is given the time but no place, so the pointer is first moved to where the
                // button went down.
                MoveTo(event.button.x, event.button.y);
                controller_.Press(Now());
                break;
            case SDL_MOUSEBUTTONUP:
                if (event.button.button == SDL_BUTTON_LEFT) controller_.Release();
                break;
            case SDL_WINDOWEVENT:
                if (event.window.event == SDL_WINDOWEVENT_LEAVE) {
                    controller_.Leave();
                    window_.SetCursor(controller_.hover().cursor);
                }
                // Any window event asks for a picture: an uncovered window may have lost its
                // contents, and a resized one needs its boxes placed anew.
                dirty_ = true;
                break;
            default: break;
        }
    }

    // Keeps the window point for placing boxes and gives the controller the panel pixel under it.
    // Shift is asked of SDL, since its mouse events carry no modifiers; the cursor is set last,
    // from the hover the move has just brought about.
    void MoveTo(int32_t windowX, int32_t windowY) {
        windowMouse_ = Point{windowX, windowY};
        controller_.MoveTo(window_.PanelPixelAt(windowX, windowY), (SDL_GetModState() & KMOD_SHIFT) != 0);
        window_.SetCursor(controller_.hover().cursor);
    }

    // A box of text lines made anew only when its lines change.
    struct ShownBox {
        // Empty while the box is not shown; the canvas may then still hold an old picture, so Show
        // checks the lines first.
        std::vector<std::string> lines;
        Canvas canvas;
        Point at{0, 0};  // the window point the pointer was at when it opened
    };
    void Keep(ShownBox& box, std::vector<std::string> lines) {
        if (lines == box.lines) return;
        // Only a box that opens takes the pointer's place. Going from one set of lines to another
        // leaves it where it is; closing and opening again moves it.
        if (box.lines.empty()) box.at = windowMouse_;
        box.lines = std::move(lines);
        if (!box.lines.empty()) box.canvas = TextBox(text_, box.lines, kHelpLineHeight);
    }
    // An empty text gives no lines rather than one blank line, which would show as an empty box.
    static std::vector<std::string> Lines(const std::string& line) {
        return line.empty() ? std::vector<std::string>{} : std::vector<std::string>{line};
    }

    // Draws the panel, then gathers the boxes and presents all of it at once. A box holds a
    // pointer to its canvas, so the canvases made here, the readout and the state overlay, are
    // declared outside their branches to last until Present.
    Status Show() {
        dirty_ = false;
        session_.Render(canvas_, text_);
        std::vector<LiveWindow::Box> boxes;
        Keep(message_, Lines(controller_.message()));
        if (!message_.lines.empty()) boxes.push_back(LiveWindow::Box{&message_.canvas, kOverlayMargin, kOverlayMargin});
        Canvas readout;
        const std::optional<Point> pointer = controller_.pointer();
        // Edit mode: the status line at the foot of the window, the
        // pointer's place right above it.
        Keep(status_, Lines(controller_.StatusLine()));
        if (controller_.editing()) {
            const PanelView view = controller_.view();
            DrawEditOverlay(canvas_, text_, view, controller_.selected(), controller_.labels());
            // Stacks upwards from the foot: in a window 600 high, foot starts at 592; a status box
            // 22 high goes to 570, and a readout 22 high above it to 548.
            int32_t foot = window_.size().height - kOverlayMargin;
            if (!status_.lines.empty()) {
                foot -= status_.canvas.height();
                boxes.push_back(LiveWindow::Box{&status_.canvas, kOverlayMargin, foot});
            }
            if (pointer) {
                readout = TextBox(text_, {view.Readout(pointer->x, pointer->y)}, kHelpLineHeight);
                boxes.push_back(LiveWindow::Box{&readout, kOverlayMargin, foot - readout.height()});
            }
        }
        Keep(chooser_, controller_.ChooserLines());
        // Placed where the pointer was when the chooser opened, so it does not run away from a
        // pointer moving towards it.
        if (!chooser_.lines.empty()) boxes.push_back(LiveWindow::Box{&chooser_.canvas, chooser_.at.x, chooser_.at.y});
        // The question stands in the middle of the window, over all else but the help.
        Keep(question_, controller_.QuestionLines());
        if (!question_.lines.empty()) {
            boxes.push_back(LiveWindow::Box{&question_.canvas, (window_.size().width - question_.canvas.width()) / 2,
                                            (window_.size().height - question_.canvas.height()) / 2});
        }
        Canvas overlay;
        if (controller_.overlay()) {
            // Made for each picture without Keep, as its lines come from the flight and the
            // variables as they stand now.
            overlay = TextBox(text_, StateOverlayLines(session_.flight(), session_.variables()), kOverlayLineHeight);
            boxes.push_back(LiveWindow::Box{&overlay, window_.size().width - overlay.width() - kOverlayMargin,
                                            window_.size().height - overlay.height() - kOverlayMargin});
        }
        Keep(help_, Lines(controller_.hover().helpText));
        // Unlike the chooser, the help follows the pointer, so it also needs one over the panel.
        if (!help_.lines.empty() && pointer) {
            boxes.push_back(LiveWindow::Box{&help_.canvas, windowMouse_.x + kHelpOffsetX, windowMouse_.y + kHelpOffsetY});
        }
        return window_.Present(canvas_, boxes);
    }

    LiveSession& session_;
    LiveController& controller_;
    LiveWindow& window_;
    TextRenderer& text_;
    Canvas canvas_;
    // Starts as the title the window is opened with, so SetTitle is called only once the
    // controller's differs.
    std::string title_ = kWindowTitle;
    ShownBox message_;
    ShownBox status_;
    ShownBox chooser_;
    ShownBox question_;
    ShownBox help_;
    Point windowMouse_{0, 0};
    // True at the start, so that the first pass draws.
    bool dirty_ = true;
    Uint64 start_ = SDL_GetPerformanceCounter();
};

}  // namespace

int RunLive(const std::vector<std::string>& arguments, const std::string& defaultGaugesFolder) {
    LiveOptions defaults;
    defaults.gaugesFolder = defaultGaugesFolder;
    // The caller's gauges folder stands unless an option names another.
    Result<LiveOptions> options = ParseLiveOptions(arguments, defaults);
    if (!options) {
        std::fprintf(stderr, "gaugebench live: %s (see gaugebench live --help)\n", options.message().c_str());
        return 2;
    }
    // Answered before the font and the display are opened, so the help prints on a machine that
    // has neither.
    if (options->help) {
        PrintLiveUsage(stdout);
        return 0;
    }

    Result<std::unique_ptr<TextRenderer>> font = TextRenderer::Open(DefaultFontPaths());
    if (!font) return Fail(font.message());
    // Ctrl-C and SIGTERM end the window as its closing does, and the exit
    // status says which signal it was, as for the headless run.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // Made before the video starts: SDL reads the hint above when its events come up, and would
    // otherwise install handlers of its own for these signals.
    const StopSignals stopSignals;
    SdlVideo video;
    if (!video.ok()) return Fail(std::string("cannot open the display: ") + SDL_GetError());
    // Can be asked only now, since SDL settles on a driver while it starts its video.
    if (!ShowsOnScreen(SDL_GetCurrentVideoDriver())) {
        return Fail("no display to show the window on (DISPLAY and WAYLAND_DISPLAY are unset); "
                    "SDL_VIDEODRIVER=offscreen runs it unseen");
    }
    // Stays empty without --panel; the session then lays out the standard panel.
    std::optional<LivePanelFile> file;
    if (!options->panelPath.empty()) {
        Result<LivePanelFile> opened = LivePanelFile::Open(options->panelPath);
        if (!opened) return Fail(opened.message());
        file.emplace(std::move(*opened));
    }
    // Start reads the panel through this pointer, so it has to run before the file is moved into
    // the controller.
    Result<std::unique_ptr<LiveSession>> session = LiveSession::Start(*options, file ? &file->edits().panel() : nullptr);
    if (!session) return Fail(session.message());
    Result<std::unique_ptr<LiveWindow>> window = LiveWindow::Open(kWindowTitle, (*session)->panelSize(), options->scale);
    if (!window) return Fail(window.message());
    std::printf("gaugebench live: panel %dx%d at scale %g on SDL's %s video; O shows the state, S flies the scenario, "
                "Esc quits\n",
                (*session)->panelSize().width, (*session)->panelSize().height, (*window)->scale(), SDL_GetCurrentVideoDriver());
    std::printf("gaugebench live: %s\n", (*session)->soundOutput().c_str());
    // Into a pipe, stdout is buffered in full, and these lines would otherwise appear only when
    // the program ends.
    std::fflush(stdout);

    LiveController controller(**session, std::move(file), **font);
    LiveLoop loop(**session, controller, **window, **font);
    const Status ran = loop.Run();
    controller.SayWhatTheCloseDrops();
    // Runs even when the loop failed, so that a log asked for is still written. If both fail, the
    // loop's error is the one reported.
    const Status finished = (*session)->Finish();
    if (!ran) return Fail(ran.message());
    if (!finished) return Fail(finished.message());
    // The shell's convention for a signal: SIGINT, 2, gives 130 and SIGTERM, 15, gives 143.
    return StopSignals::Received() != 0 ? 128 + StopSignals::Received() : 0;
}

}  // namespace bench
