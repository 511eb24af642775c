#pragma once
// The live session on a panel file, and edit mode driven through the
// controller as the window drives it: the pointer at panel pixels, its
// button, and plain keys.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "bench/live/LiveController.h"
#include "bench/live/LivePanelFile.h"
#include "bench/live/LiveSession.h"

namespace bench {

// A session on the panel file the options name, with the file read as the
// window's command reads it.
struct OnPanelFile {
    std::optional<LivePanelFile> file;
    std::unique_ptr<LiveSession> session;
};

inline OnPanelFile StartOnPanelFile(const LiveOptions& options) {
    OnPanelFile live;
    Result<LivePanelFile> file = LivePanelFile::Open(options.panelPath);
    EXPECT_TRUE(file) << file.message();
    if (!file) return live;
    live.file.emplace(std::move(*file));
    Result<std::unique_ptr<LiveSession>> started = LiveSession::Start(options, &live.file->edits().panel());
    EXPECT_TRUE(started) << started.message();
    if (started) live.session = std::move(*started);
    return live;
}

// The rows of one kind, as "what detail".
inline std::vector<std::string> Rows(const LiveSession& session, const std::string& kind) {
    std::vector<std::string> rows;
    for (const LogRow& row : session.log().rows()) {
        if (row.kind == kind) rows.push_back(row.what + " " + row.detail);
    }
    return rows;
}

// Edit mode through the controller, as the window drives it: the pointer
// at panel pixels, its button, and plain keys.
class LiveEditing {
public:
    explicit LiveEditing(const LiveOptions& options) : live_(StartOnPanelFile(options)) {
        Result<std::unique_ptr<TextRenderer>> text = TextRenderer::Open(DefaultFontPaths());
        EXPECT_TRUE(text) << text.message();
        if (!text || live_.session == nullptr) return;
        text_ = std::move(*text);
        controller_.emplace(*live_.session, std::move(live_.file), *text_);
    }
    bool started() const { return controller_.has_value(); }
    LiveSession& session() { return *live_.session; }
    LiveController& controller() { return *controller_; }

    void Press(int32_t x, int32_t y) {
        controller_->MoveTo(frame::Point{x, y}, false);
        controller_->Press(0);
    }
    void DragTo(int32_t x, int32_t y, bool keepAspect) { controller_->MoveTo(frame::Point{x, y}, keepAspect); }
    // A press and a release where the pointer is: a click.
    void Click(int32_t x, int32_t y) {
        Press(x, y);
        controller_->Release();
    }
    void Key(KeyCode code, bool control = false) { controller_->Key(KeyPress{code, control, false, false}); }
    // What the controller said of the last key, drag or click: empty for
    // nothing, when it worked.
    const std::string& said() const { return controller_->message(); }

private:
    OnPanelFile live_;
    std::unique_ptr<TextRenderer> text_;
    std::optional<LiveController> controller_;
};

}  // namespace bench
