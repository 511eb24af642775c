#pragma once
// What the window tests need of X: an Xvfb server of their own, and a client
// that finds a window by its title, reads its pixels, moves and clicks the
// pointer and presses keys through the XTEST extension (real input events,
// as a person's mouse and keyboard make them), and reads the pointer's
// picture through XFIXES.
#include <sys/types.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "bench/render/Canvas.h"

// An Xvfb server on a free display, stopped with the object.
class XvfbServer {
public:
    XvfbServer(int32_t width, int32_t height);
    ~XvfbServer();
    XvfbServer(const XvfbServer&) = delete;
    XvfbServer& operator=(const XvfbServer&) = delete;

    // ":N", or "" when the server did not start.
    const std::string& display() const { return display_; }

private:
    pid_t pid_ = -1;
    std::string display_;
};

// A program started with changes to the environment ("NAME=value" sets,
// a bare "NAME" unsets), its output in a file; stopped with the object if it
// still runs.
class ChildProcess {
public:
    ChildProcess(const std::vector<std::string>& command, const std::vector<std::string>& environment,
                 const std::string& outputPath);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    bool running();
    // The exit status once the program ends within `seconds`; none if it
    // does not (or died of a signal).
    std::optional<int> Wait(double seconds);

private:
    pid_t pid_ = -1;
    std::optional<int> status_;
};

struct PointerPicture {
    int32_t width;
    int32_t height;
    int32_t hotX;
    int32_t hotY;
    std::vector<unsigned long> pixels;  // ARGB
    bool operator==(const PointerPicture& other) const {
        return width == other.width && height == other.height && hotX == other.hotX && hotY == other.hotY &&
               pixels == other.pixels;
    }
};

class XClient {
public:
    explicit XClient(const std::string& display);
    ~XClient();
    XClient(const XClient&) = delete;
    XClient& operator=(const XClient&) = delete;

    bool connected() const { return display_ != nullptr; }
    // Looks for a viewable top-level window with this title.
    bool FindWindow(const std::string& title);
    // The title of the window found, as it is now.
    std::string Title();
    // The window's pixels in a rectangle of its own coordinates.
    bench::Canvas Grab(int32_t x, int32_t y, int32_t width, int32_t height);
    void MoveTo(int32_t windowX, int32_t windowY);
    void Click(int32_t windowX, int32_t windowY);
    // A left drag from one point to another, through a point between.
    void Drag(int32_t fromX, int32_t fromY, int32_t toX, int32_t toY);
    void PressKey(const char* keysymName);
    // A key pressed while another is held: "Control_L" with "z".
    void PressKeyWith(const char* heldKeysymName, const char* keysymName);
    // A key pressed while others are held: "Control_L" and "Shift_L" with "s".
    void PressKeyWith(const std::vector<const char*>& heldKeysymNames, const char* keysymName);
    PointerPicture Pointer();

private:
    struct _XDisplay* display_ = nullptr;
    unsigned long window_ = 0;
};

// Polls `condition` every 50 ms until it holds or `seconds` pass.
bool WaitUntil(const std::function<bool()>& condition, double seconds = 10);
