#pragma once
// The live panel's SDL2 window: shows the panel canvas at the window's scale
// (sharp at whole scales, smoothed otherwise), boxes of text over it (the
// hovered control's help, the state overlay) at 1:1, and the pointer shape
// of the area under the mouse.
#include <SDL.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/Result.h"
#include "bench/live/MouseAreas.h"
#include "bench/render/Canvas.h"
#include "bench/render/TextRenderer.h"
#include "frame/Elements.h"

namespace bench {

// A box of text lines, drawn once into a canvas and shown over the panel.
Canvas TextBox(TextRenderer& text, const std::vector<std::string>& lines, int32_t lineHeight);

class LiveWindow {
public:
    // Opens the window for a panel of `panel` pixels at `scale`; none picks
    // 1:1, or smaller when the screen is too small. SDL's video must be up.
    static Result<std::unique_ptr<LiveWindow>> Open(const std::string& title, frame::Size panel, std::optional<double> scale);
    ~LiveWindow();
    LiveWindow(const LiveWindow&) = delete;
    LiveWindow& operator=(const LiveWindow&) = delete;

    double scale() const { return scale_; }
    frame::Size size() const { return window_; }
    uint32_t id() const { return SDL_GetWindowID(sdlWindow_); }
    std::optional<frame::Point> PanelPixelAt(int32_t windowX, int32_t windowY) const;

    // A box to draw over the panel at a window position, kept within the window.
    struct Box {
        const Canvas* canvas;
        int32_t x;
        int32_t y;
    };
    Status Present(const Canvas& panel, const std::vector<Box>& boxes);
    void SetCursor(CursorShape shape);
    void SetTitle(const std::string& title) { SDL_SetWindowTitle(sdlWindow_, title.c_str()); }

private:
    LiveWindow() = default;
    Status Upload(SDL_Texture*& texture, frame::Size& size, const Canvas& canvas);

    SDL_Window* sdlWindow_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* panelTexture_ = nullptr;
    frame::Size panelTextureSize_{0, 0};
    std::vector<SDL_Texture*> boxTextures_;
    std::vector<frame::Size> boxSizes_;
    SDL_Cursor* cursors_[4] = {nullptr, nullptr, nullptr, nullptr};
    CursorShape cursor_ = CursorShape::Arrow;
    frame::Size panel_{0, 0};
    frame::Size window_{0, 0};
    double scale_ = 1;
};

// The up and down arrows of the tuning knobs, as pointer pictures: white
// with a black rim on transparent, the tip at `hotSpot`.
Canvas ArrowCursorPicture(bool up, frame::Point& hotSpot);

}  // namespace bench
