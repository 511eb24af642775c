/*
 * Shows the panel through SDL: its canvas becomes a texture stretched over the whole window, and
 * the text boxes go over it at their own size. Open makes the window, the renderer and the
 * pointers, and the destructor frees whatever exists, also when Open gives up half way. Textures
 * pass through Upload, which keeps them from frame to frame. The window's size is settled once in
 * Open, and both the drawing and the mapping of mouse positions to panel pixels rest on it.
 */
#include "bench/live/LiveWindow.h"

#include <algorithm>
#include <cmath>

#include "bench/live/WindowScale.h"

namespace bench {

using namespace frame;

namespace {

constexpr int32_t kBoxPadding = 6;
// Room the desktop keeps for the window's frame and title bar.
constexpr int32_t kFrameWidth = 16;
constexpr int32_t kFrameHeight = 64;

constexpr Rgba kBoxBack{20, 22, 26, 255};
constexpr Rgba kBoxFore{235, 235, 220, 255};
constexpr Uint8 kBoxOpacity = 225;

// SDL keeps only its latest error, so the text is copied at once; when Open fails, that happens
// before the destructor's own SDL calls can change it.
Error SdlError(const std::string& what) { return Error{what + ": " + SDL_GetError()}; }

// Whether (x, y) lies in the arrow: a head as wide as the picture over a
// shaft a third as wide, pointing up.
bool InUpArrow(int32_t x, int32_t y, int32_t width, int32_t headHeight) {
    const int32_t middle = width / 2;
    // At 19 wide and 10 high, row y reaches y pixels to either side of the middle: one pixel in
    // row 0, the full width in row 9. The head needs at least two rows, as headHeight - 1 divides.
    if (y < headHeight) return std::abs(x - middle) <= y * middle / (headHeight - 1);
    return std::abs(x - middle) <= width / 6;
}

}  // namespace

Canvas ArrowCursorPicture(bool up, Point& hotSpot) {
    constexpr int32_t kWidth = 19;
    constexpr int32_t kHeight = 24;
    constexpr int32_t kHeadHeight = 10;
    constexpr int32_t kRim = 1;
    Canvas picture(kWidth + 2 * kRim, kHeight + 2 * kRim, Rgba{0, 0, 0, 0});
    const auto inside = [&](int32_t x, int32_t y) {
        const int32_t arrowX = x - kRim;
        // The down arrow counts its rows from the bottom, so picture row 24 becomes arrow row 0,
        // the tip.
        const int32_t arrowY = up ? y - kRim : kHeight - 1 - (y - kRim);
        return arrowX >= 0 && arrowY >= 0 && arrowX < kWidth && arrowY < kHeight && InUpArrow(arrowX, arrowY, kWidth, kHeadHeight);
    };
    for (int32_t y = 0; y < picture.height(); ++y) {
        for (int32_t x = 0; x < picture.width(); ++x) {
            if (inside(x, y)) {
                picture.at(x, y) = Rgba{255, 255, 255, 255};
            } else if (inside(x - 1, y) || inside(x + 1, y) || inside(x, y - 1) || inside(x, y + 1)) {
                picture.at(x, y) = Rgba{0, 0, 0, 255};
            }
        }
    }
    // The hot spot is the rim pixel beyond the tip: (10, 0) for up and (10, 25) for down, in a
    // picture of 21 by 26.
    hotSpot = Point{kRim + kWidth / 2, up ? 0 : picture.height() - 1};
    return picture;
}

Canvas TextBox(TextRenderer& text, const std::vector<std::string>& lines, int32_t lineHeight) {
    size_t longest = 0;
    for (const std::string& line : lines) longest = std::max(longest, line.size());
    // Drawn into room enough for the widest characters, then cut to the ink.
    const auto room = static_cast<int32_t>(longest) * lineHeight + 2 * kBoxPadding;
    const int32_t height = static_cast<int32_t>(lines.size()) * lineHeight + 2 * kBoxPadding;
    Canvas drawn(room, height, kBoxBack);
    for (size_t i = 0; i < lines.size(); ++i) {
        const PixelRect row{kBoxPadding, kBoxPadding + static_cast<int32_t>(i) * lineHeight, room - 2 * kBoxPadding, lineHeight};
        text.Draw(drawn, row, drawn.bounds(), lines[i], TextStyle{kBoxFore, kBoxBack, false, true});
    }
    int32_t inkRight = kBoxPadding;
    for (int32_t y = 0; y < height; ++y) {
        // Each row is searched from the right, only as far as the furthest ink found so far, so
        // the widest line decides. Ink ending at column 50 makes a box 57 wide; no ink at all
        // makes one of 13.
        for (int32_t x = room - 1; x > inkRight; --x) {
            if (drawn.at(x, y) != kBoxBack) inkRight = x;
        }
    }
    Canvas box(inkRight + 1 + kBoxPadding, height, kBoxBack);
    box.Paste(drawn, 0, 0);
    return box;
}

Result<std::unique_ptr<LiveWindow>> LiveWindow::Open(const std::string& title, Size panel, std::optional<double> scale) {
    std::unique_ptr<LiveWindow> window(new LiveWindow());
    SDL_Rect usable{0, 0, 0, 0};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) usable = SDL_Rect{0, 0, 0, 0};
    const Size screen{std::max(0, usable.w - kFrameWidth), std::max(0, usable.h - kFrameHeight)};
    window->panel_ = panel;
    window->scale_ = ChooseWindowScale(panel, screen, scale);
    window->window_ = WindowSize(panel, window->scale_);
    window->sdlWindow_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          window->window_.width, window->window_.height, SDL_WINDOW_HIDDEN);
    if (window->sdlWindow_ == nullptr) return SdlError("cannot open the window");
    // An accelerated renderer makes the window anew (on X, a new window that
    // takes the first one's place), so the window shows once it has one.
    window->renderer_ = SDL_CreateRenderer(window->sdlWindow_, -1, 0);
    if (window->renderer_ == nullptr) window->renderer_ = SDL_CreateRenderer(window->sdlWindow_, -1, SDL_RENDERER_SOFTWARE);
    if (window->renderer_ == nullptr) return SdlError("cannot draw into the window");
    SDL_ShowWindow(window->sdlWindow_);

    Point hotSpot{0, 0};
    for (const CursorShape shape : {CursorShape::Up, CursorShape::Down}) {
        const Canvas picture = ArrowCursorPicture(shape == CursorShape::Up, hotSpot);
        // The surface borrows the picture's pixels instead of copying them, so it must be freed
        // before the picture goes out of scope. The const_cast only suits SDL's signature.
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
            const_cast<Rgba*>(picture.pixels().data()), picture.width(), picture.height(), 32,
            picture.width() * static_cast<int>(sizeof(Rgba)), SDL_PIXELFORMAT_RGBA32);
        if (surface == nullptr) return SdlError("cannot make the pointer pictures");
        // A pointer SDL cannot make stays null and does not stop Open; SetCursor then leaves the
        // pointer as it is.
        window->cursors_[static_cast<size_t>(shape)] = SDL_CreateColorCursor(surface, hotSpot.x, hotSpot.y);
        SDL_FreeSurface(surface);
    }
    window->cursors_[static_cast<size_t>(CursorShape::Arrow)] = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW);
    window->cursors_[static_cast<size_t>(CursorShape::Hand)] = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_HAND);
    return window;
}

LiveWindow::~LiveWindow() {
    for (SDL_Cursor* cursor : cursors_) {
        if (cursor != nullptr) SDL_FreeCursor(cursor);
    }
    // Textures belong to the renderer, which frees them when it is destroyed, so they go first;
    // the window goes after the renderer that draws into it.
    for (SDL_Texture* texture : boxTextures_) SDL_DestroyTexture(texture);
    if (panelTexture_ != nullptr) SDL_DestroyTexture(panelTexture_);
    if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
    if (sdlWindow_ != nullptr) SDL_DestroyWindow(sdlWindow_);
}

std::optional<Point> LiveWindow::PanelPixelAt(int32_t windowX, int32_t windowY) const {
    return bench::PanelPixelAt(panel_, window_, windowX, windowY);
}

Status LiveWindow::Upload(SDL_Texture*& texture, Size& size, const Canvas& canvas) {
    // A texture's size is fixed, so a canvas of another size needs a new one. If making it fails,
    // the pointer is left null, and the next call tries again.
    if (texture == nullptr || size.width != canvas.width() || size.height != canvas.height()) {
        if (texture != nullptr) SDL_DestroyTexture(texture);
        texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, canvas.width(),
                                    canvas.height());
        if (texture == nullptr) return SdlError("cannot make a texture");
        size = Size{canvas.width(), canvas.height()};
    }
    if (SDL_UpdateTexture(texture, nullptr, canvas.pixels().data(), canvas.width() * static_cast<int>(sizeof(Rgba))) != 0) {
        return SdlError("cannot fill a texture");
    }
    return Ok();
}

Status LiveWindow::Present(const Canvas& panel, const std::vector<Box>& boxes) {
    if (Status uploaded = Upload(panelTexture_, panelTextureSize_, panel); !uploaded) return uploaded;
    // Set for each frame, because Upload may just have made a new texture, which does not take
    // over the old one's mode.
    SDL_SetTextureScaleMode(panelTexture_, IsWholeScale(scale_) ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    SDL_RenderClear(renderer_);
    const SDL_Rect whole{0, 0, window_.width, window_.height};
    SDL_RenderCopy(renderer_, panelTexture_, nullptr, &whole);

    // The lists never shrink, so a box that comes back finds its slot's texture again. New slots
    // start as null, which tells Upload to make one.
    boxTextures_.resize(std::max(boxTextures_.size(), boxes.size()), nullptr);
    boxSizes_.resize(boxTextures_.size(), Size{0, 0});
    for (size_t i = 0; i < boxes.size(); ++i) {
        const Canvas& canvas = *boxes[i].canvas;
        if (Status uploaded = Upload(boxTextures_[i], boxSizes_[i], canvas); !uploaded) return uploaded;
        SDL_SetTextureBlendMode(boxTextures_[i], SDL_BLENDMODE_BLEND);
        SDL_SetTextureAlphaMod(boxTextures_[i], kBoxOpacity);
        // A box 150 wide asked for at 300 in a window of 400 lands at 250. One wider than the
        // window starts at 0: the inner max keeps the upper bound from falling below the lower,
        // which std::clamp does not allow.
        const int32_t x = std::clamp(boxes[i].x, 0, std::max(0, window_.width - canvas.width()));
        const int32_t y = std::clamp(boxes[i].y, 0, std::max(0, window_.height - canvas.height()));
        const SDL_Rect placed{x, y, canvas.width(), canvas.height()};
        SDL_RenderCopy(renderer_, boxTextures_[i], nullptr, &placed);
    }
    SDL_RenderPresent(renderer_);
    return Ok();
}

void LiveWindow::SetCursor(CursorShape shape) {
    if (shape == cursor_) return;
    cursor_ = shape;
    if (SDL_Cursor* cursor = cursors_[static_cast<size_t>(shape)]; cursor != nullptr) SDL_SetCursor(cursor);
}

}  // namespace bench
