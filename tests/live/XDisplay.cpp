/*
 * Starts programs under a private X server and plays the user at them: children are forked with
 * their own output and environment, and an X connection finds a window, reads its pixels and
 * injects input. The server's constructor blocks until the display's name is known, since nothing
 * can connect before that. FindWindow must succeed before the calls that take window coordinates
 * or read pixels, because they work on the window it stores. Input calls end in XSync, so the
 * server has handled the events on return; the program under test reacts in its own time, which
 * WaitUntil's polling allows for.
 */
#include "tests/live/XDisplay.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xfixes.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>

namespace {

// Forks, and in the child replaces the process with `command`, looked up in PATH. The parent
// returns at once with the child's pid, or -1 when the fork failed; the lines after that run only
// in the child.
pid_t Spawn(const std::vector<std::string>& command, const std::vector<std::string>& environment, int outputFd,
            int keepFd) {
    const pid_t pid = fork();
    if (pid != 0) return pid;
    for (const std::string& variable : environment) {
        if (variable.find('=') == std::string::npos) {
            unsetenv(variable.c_str());
        } else {
            // putenv keeps the pointer instead of copying. The strings live on in the child's copy
            // of memory until exec, so that is long enough.
            putenv(const_cast<char*>(variable.c_str()));
        }
    }
    if (outputFd >= 0) {
        dup2(outputFd, STDOUT_FILENO);
        dup2(outputFd, STDERR_FILENO);
    }
    // Descriptors the test has open would otherwise stay open in the child. This comes after the
    // dup2 calls because it closes the original `outputFd` too; a `keepFd` of -1 matches none.
    for (int fd = 3; fd < 256; ++fd) {
        if (fd != keepFd) close(fd);
    }
    std::vector<char*> arguments;
    for (const std::string& word : command) arguments.push_back(const_cast<char*>(word.c_str()));
    arguments.push_back(nullptr);
    execvp(arguments[0], arguments.data());
    // Reached only when exec failed; 127 is the shell's status for a command not found. _exit
    // leaves alone the exit handlers and stdio buffers that fork copied from the test.
    _exit(127);
}

// Stops a child we started: politely, then for good.
void Stop(pid_t pid) {
    kill(pid, SIGTERM);
    // 100 polls 50 ms apart give the child about 5 seconds to end by itself.
    for (int i = 0; i < 100; ++i) {
        if (waitpid(pid, nullptr, WNOHANG) == pid) return;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    kill(pid, SIGKILL);
    // SIGKILL cannot be caught, so this wait may block; it reaps the child and leaves no zombie.
    waitpid(pid, nullptr, 0);
}

// Windows come and go while the program starts (SDL makes helpers of its
// own); a request about one that just went is no fault of the test.
int IgnoreError(Display*, XErrorEvent*) { return 0; }

// Counts the zero bits below a colour mask: 0xff0000 gives 16, 0xff gives 0. A zero mask gives 0
// instead of looping forever.
int Shift(unsigned long mask) {
    int shift = 0;
    while (mask != 0 && (mask & 1) == 0) {
        mask >>= 1;
        ++shift;
    }
    return shift;
}

}  // namespace

XvfbServer::XvfbServer(int32_t width, int32_t height) {
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return;
    const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    const int devNull = open("/dev/null", O_WRONLY);
    // With -displayfd Xvfb picks a free display itself and writes its number to the pipe, so the
    // write end has to survive the exec.
    pid_ = Spawn({"Xvfb", "-displayfd", std::to_string(pipeFds[1]), "-screen", "0", screen, "-nolisten", "tcp", "-noreset"},
                 {}, devNull, pipeFds[1]);
    close(devNull);
    // While the parent holds a write end, the pipe never reports end of file, and the loop below
    // would hang if Xvfb died early.
    close(pipeFds[1]);
    // Xvfb writes the display's number once it accepts clients.
    std::string number;
    char c = 0;
    while (read(pipeFds[0], &c, 1) == 1 && c != '\n') number += c;
    close(pipeFds[0]);
    // "99\n" from the pipe becomes ":99"; end of file before any digit leaves the name empty.
    if (!number.empty()) display_ = ":" + number;
}

XvfbServer::~XvfbServer() {
    if (pid_ > 0) Stop(pid_);
}

ChildProcess::ChildProcess(const std::vector<std::string>& command, const std::vector<std::string>& environment,
                           const std::string& outputPath) {
    const int output = open(outputPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // If the file did not open, `output` is -1 and the child writes to the test's own stdout and
    // stderr.
    pid_ = Spawn(command, environment, output, -1);
    if (output >= 0) close(output);
}

ChildProcess::~ChildProcess() {
    // Asking running() first matters: once a child is reaped, its pid may belong to another
    // process.
    if (running()) Stop(pid_);
}

// Also reaps the child. waitpid hands out the status once, so it is kept in `status_` and later
// calls answer from there; -1 stands for death by a signal.
bool ChildProcess::running() {
    if (pid_ <= 0 || status_) return false;
    int status = 0;
    if (waitpid(pid_, &status, WNOHANG) != pid_) return true;
    status_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return false;
}

std::optional<int> ChildProcess::Wait(double seconds) {
    // The polling is what fills `status_`, through running().
    WaitUntil([&] { return !running(); }, seconds);
    if (!status_ || *status_ < 0) return std::nullopt;
    return status_;
}

XClient::XClient(const std::string& display) : display_(XOpenDisplay(display.c_str())) {
    // Xlib's default handler ends the process on a protocol error. The handler holds for the whole
    // process, not for one connection.
    XSetErrorHandler(&IgnoreError);
}

XClient::~XClient() {
    if (display_ != nullptr) XCloseDisplay(display_);
}

bool XClient::FindWindow(const std::string& title) {
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (XQueryTree(display_, DefaultRootWindow(display_), &root, &parent, &children, &count) == 0) return false;
    window_ = 0;
    for (unsigned int i = 0; i < count && window_ == 0; ++i) {
        char* name = nullptr;
        XWindowAttributes attributes;
        if (XFetchName(display_, children[i], &name) != 0 && name != nullptr) {
            if (title == name && XGetWindowAttributes(display_, children[i], &attributes) != 0 &&
                attributes.map_state == IsViewable) {
                window_ = children[i];
            }
            XFree(name);
        }
    }
    if (children != nullptr) XFree(children);
    // Synthetic keys go to the window that has the focus, so PressKey relies on this.
    if (window_ != 0) XSetInputFocus(display_, window_, RevertToPointerRoot, CurrentTime);
    return window_ != 0;
}

std::string XClient::Title() {
    char* name = nullptr;
    if (window_ == 0 || XFetchName(display_, window_, &name) == 0 || name == nullptr) return "";
    std::string title = name;
    XFree(name);
    return title;
}

bench::Canvas XClient::Grab(int32_t x, int32_t y, int32_t width, int32_t height) {
    // This opaque black canvas is what the caller gets when the server refuses the rectangle, as
    // when it reaches outside the window.
    bench::Canvas canvas(width, height, bench::Rgba{0, 0, 0, 255});
    XImage* image = XGetImage(display_, window_, x, y, static_cast<unsigned>(width), static_cast<unsigned>(height),
                              AllPlanes, ZPixmap);
    if (image == nullptr) return canvas;
    const int red = Shift(image->red_mask);
    const int green = Shift(image->green_mask);
    const int blue = Shift(image->blue_mask);
    // A 24-bit display keeps a pixel in 32 bits in the client's byte order.
    const bool direct = image->bits_per_pixel == 32 && image->byte_order == LSBFirst;
    for (int32_t row = 0; row < height; ++row) {
        const auto* line = reinterpret_cast<const uint32_t*>(image->data + static_cast<ptrdiff_t>(row) * image->bytes_per_line);
        for (int32_t column = 0; column < width; ++column) {
            const unsigned long pixel = direct ? line[column] : XGetPixel(image, column, row);
            // With masks ff0000, ff00 and ff, pixel 0x336699 gives red 0x33, green 0x66 and blue
            // 0x99.
            canvas.at(column, row) = bench::Rgba{static_cast<uint8_t>((pixel & image->red_mask) >> red),
                                          static_cast<uint8_t>((pixel & image->green_mask) >> green),
                                          static_cast<uint8_t>((pixel & image->blue_mask) >> blue), 255};
        }
    }
    XDestroyImage(image);
    return canvas;
}

void XClient::MoveTo(int32_t windowX, int32_t windowY) {
    int rootX = 0;
    int rootY = 0;
    Window child = 0;
    // XTEST moves the pointer in root coordinates: for a window at (100, 50), the point (10, 20)
    // becomes (110, 70).
    XTranslateCoordinates(display_, window_, DefaultRootWindow(display_), windowX, windowY, &rootX, &rootY, &child);
    XTestFakeMotionEvent(display_, -1, rootX, rootY, CurrentTime);
    XSync(display_, False);
}

void XClient::Click(int32_t windowX, int32_t windowY) {
    MoveTo(windowX, windowY);
    XTestFakeButtonEvent(display_, 1, True, CurrentTime);
    XTestFakeButtonEvent(display_, 1, False, CurrentTime);
    XSync(display_, False);
}

void XClient::Drag(int32_t fromX, int32_t fromY, int32_t toX, int32_t toY) {
    MoveTo(fromX, fromY);
    XTestFakeButtonEvent(display_, 1, True, CurrentTime);
    XSync(display_, False);
    // With the button held, a drag from 0 to 100 shows the program motion at 50 and then at 100.
    MoveTo((fromX + toX) / 2, (fromY + toY) / 2);
    MoveTo(toX, toY);
    XTestFakeButtonEvent(display_, 1, False, CurrentTime);
    XSync(display_, False);
}

void XClient::PressKeyWith(const char* heldKeysymName, const char* keysymName) {
    PressKeyWith(std::vector<const char*>{heldKeysymName}, keysymName);
}

void XClient::PressKeyWith(const std::vector<const char*>& heldKeysymNames, const char* keysymName) {
    std::vector<KeyCode> held;
    for (const char* name : heldKeysymNames) held.push_back(XKeysymToKeycode(display_, XStringToKeysym(name)));
    for (const KeyCode key : held) XTestFakeKeyEvent(display_, key, True, CurrentTime);
    PressKey(keysymName);
    // Released in reverse: Control_L and Shift_L go down in that order, and Shift_L comes up
    // first.
    for (auto key = held.rbegin(); key != held.rend(); ++key) XTestFakeKeyEvent(display_, *key, False, CurrentTime);
    XSync(display_, False);
}

void XClient::PressKey(const char* keysymName) {
    // Only the key's code is sent, without modifiers; a shifted symbol needs Shift held through
    // PressKeyWith.
    const KeyCode key = XKeysymToKeycode(display_, XStringToKeysym(keysymName));
    XTestFakeKeyEvent(display_, key, True, CurrentTime);
    XTestFakeKeyEvent(display_, key, False, CurrentTime);
    XSync(display_, False);
}

PointerPicture XClient::Pointer() {
    PointerPicture picture{0, 0, 0, 0, {}};
    XFixesCursorImage* image = XFixesGetCursorImage(display_);
    if (image == nullptr) return picture;
    // Copies the pixels out, since the image is freed next.
    picture = PointerPicture{image->width, image->height, image->xhot, image->yhot,
                             std::vector<unsigned long>(image->pixels, image->pixels + image->width * image->height)};
    XFree(image);
    return picture;
}

bool WaitUntil(const std::function<bool()>& condition, double seconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    // The condition is tested before the clock, so it runs at least once even for 0 seconds, and
    // once more after the last sleep.
    while (!condition()) {
        if (std::chrono::steady_clock::now() >= end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return true;
}
