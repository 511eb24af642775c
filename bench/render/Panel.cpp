/*
 * Runs a set of gauges through one host: loads their modules, starts them, draws them together,
 * maps panel pixels back to gauges and kills them. Loading fills gauges_, and starting, hit
 * testing, drawing and killing all work from that list, whose order is also the drawing order. A
 * gauge has size 0 by 0 until its start succeeds, so until then no pixel can hit it. The free
 * functions supply the standard placements and set the working directory.
 */
#include "bench/render/Panel.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "bench/render/GaugeRenderer.h"

namespace {
constexpr const char* kModuleSuffix = ".so";  // the bench runs the native modules
constexpr int32_t kAdiLeft = 470;
}  // namespace

Status WorkInGaugesFolder(const std::string& gaugesFolder) {
    std::error_code error;
    std::filesystem::current_path(gaugesFolder, error);
    if (error) return Error{gaugesFolder + ": cannot work in the gauges folder (" + error.message() + ")"};
    if (!std::filesystem::is_directory(std::filesystem::path(gaugesFolder) / "Sound")) {
        std::fprintf(stderr, "gaugebench: warning: %s has no Sound folder; the gauges will play nothing\n",
                     gaugesFolder.c_str());
    }
    return Ok();
}

bool IsRadioSkin(const std::string& skin) { return skin == "tan" || skin == "grey"; }
bool IsAdiSkin(const std::string& skin) { return skin == "blue" || skin == "grey"; }

std::vector<GaugePlacement> StandardPanel(const std::string& gaugesFolder, const std::string& radioSkin,
                                          const std::string& adiSkin) {
    // Neither skin is checked here: any adiSkin but "blue" gives the grey module, and radioSkin
    // goes into the path as it stands.
    const std::string adiModule = adiSkin == "blue" ? "Vrex_Blue_ADI" : "Vrex_Grey_ADI";
    return {
        GaugePlacement{"radio", gaugesFolder + "/" + radioSkin + "/qv737_Radio" + kModuleSuffix, 0, 0},
        GaugePlacement{"adi", gaugesFolder + "/" + adiModule + kModuleSuffix, kAdiLeft, 0},
    };
}

Status Panel::Load(const std::vector<GaugePlacement>& placements) {
    for (const GaugePlacement& placement : placements) {
        Result<GaugeId> loaded = host_.Load(placement.modulePath);
        if (!loaded) return Error{"cannot load the " + placement.label + " gauge: " + loaded.message()};
        // Gauges loaded before a failure stay in the list, and a second Load adds to it.
        gauges_.push_back(Gauge{placement, *loaded, Size{0, 0}, false});
    }
    return Ok();
}

Status Panel::Start(size_t index) {
    // at() throws for an index outside the list.
    Gauge& gauge = gauges_.at(index);
    // A gauge whose start failed half-way may hold what a kill releases.
    gauge.running = true;
    if (Status started = host_.Start(gauge.id); !started) {
        return Error{"cannot start the " + gauge.placement.label + " gauge: " + started.message()};
    }
    gauge.size = GaugeSize(host_.gauge(gauge.id));
    return Ok();
}

Status Panel::Kill(const std::function<void(const Gauge&)>& afterEach) {
    Status result = Ok();
    for (Gauge& gauge : gauges_) {
        if (!gauge.running) continue;
        // Cleared before the kill, so a gauge whose kill fails is not killed again by a later
        // call.
        gauge.running = false;
        Status killed = host_.Kill(gauge.id);
        if (!killed && result) result = Error{"the " + gauge.placement.label + " gauge: " + killed.message()};
        // Called after a failed kill too.
        if (afterEach) afterEach(gauge);
    }
    return result;
}

Status Panel::LoadAndStart(const std::vector<GaugePlacement>& placements) {
    if (Status loaded = Load(placements); !loaded) return loaded;
    // Starts from index 0, so gauges from an earlier Load are started as well.
    for (size_t i = 0; i < gauges_.size(); ++i) {
        if (Status started = Start(i); !started) return started;
    }
    return Ok();
}

Size Panel::size() const {
    Size size{0, 0};
    for (const Gauge& gauge : gauges_) {
        // Right edge measured from panel column 0: a gauge at x 470 that is 300 wide needs 770
        // columns.
        size.width = std::max(size.width, gauge.placement.x + gauge.size.width);
        size.height = std::max(size.height, gauge.placement.y + gauge.size.height);
    }
    return size;
}

std::optional<Panel::Hit> Panel::GaugeAt(int32_t x, int32_t y) const {
    // The gauge drawn last lies on top.
    for (size_t i = gauges_.size(); i-- > 0;) {
        const Gauge& gauge = gauges_[i];
        const int32_t inX = x - gauge.placement.x;
        const int32_t inY = y - gauge.placement.y;
        // Left and top edges belong to the gauge, right and bottom do not: with a gauge at x 470,
        // column 470 gives inX 0 and column 469 gives -1, a miss.
        if (inX >= 0 && inY >= 0 && inX < gauge.size.width && inY < gauge.size.height) return Hit{i, inX, inY};
    }
    return std::nullopt;
}

void Panel::Render(Canvas& canvas, TextRenderer& text) const {
    placed_.clear();
    for (const Gauge& gauge : gauges_) {
        // The host's gauges are looked up afresh for each render, so no pointer from an earlier
        // one is used.
        placed_.push_back(PanelPicture::Placed{&host_.gauge(gauge.id), gauge.placement.x, gauge.placement.y});
    }
    picture_.Render(canvas, text, placed_, kPanelColour);
}
