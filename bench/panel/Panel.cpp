#include "bench/panel/Panel.h"

#include <algorithm>

#include "bench/panel/PanelFile.h"
#include "bench/render/GaugeRenderer.h"

using namespace frame;

namespace {

std::string SizeText(Size size) { return std::to_string(size.width) + "x" + std::to_string(size.height); }

// The faults a gauge line can hold that only the started gauge shows.
Status CheckFit(const PlacementCheck& check, int32_t x, int32_t y, Size size) {
    const Size asked = ResolveGaugeSize(check.size, size);
    if (asked.width != size.width || asked.height != size.height) {
        return Error{check.origin + ": the line asks for " + SizeText(asked) + ", but the bench draws gauges at " +
                     "their own size, here " + SizeText(size) + "; leave width and height out or give " +
                     std::to_string(size.width) + ", " + std::to_string(size.height)};
    }
    const PixelRect& window = check.window;
    if (x + size.width > window.right() || y + size.height > window.bottom()) {
        return Error{check.origin + ": the gauge, " + SizeText(size) + " at " + std::to_string(x - window.x) + "," +
                     std::to_string(y - window.y) + ", reaches beyond its window's size_mm " + std::to_string(window.width) +
                     "," + std::to_string(window.height)};
    }
    return Ok();
}
}  // namespace

Status Panel::Load(const std::vector<GaugePlacement>& placements) {
    for (const GaugePlacement& placement : placements) {
        Result<host::GaugeId> loaded = host_.Load(placement.modulePath);
        if (!loaded) return Error{"cannot load the " + placement.label + " gauge: " + loaded.message()};
        gauges_.push_back(Gauge{placement, *loaded, Size{0, 0}, false});
        const std::string declared = host_.gauge(*loaded).descriptor->gaugeName;
        if (placement.check && !placement.check->gaugeName.empty() &&
            LowerCase(declared) != LowerCase(placement.check->gaugeName)) {
            return Error{placement.check->origin + ": " + placement.modulePath + " holds the gauge '" + declared +
                         "', not '" + placement.check->gaugeName + "'"};
        }
    }
    return Ok();
}

Status Panel::Start(size_t index) {
    Gauge& gauge = gauges_.at(index);
    // A gauge whose start failed half-way may hold what a kill releases.
    gauge.running = true;
    if (Status started = host_.Start(gauge.id); !started) {
        return Error{"cannot start the " + gauge.placement.label + " gauge: " + started.message()};
    }
    gauge.size = GaugeSize(host_.gauge(gauge.id));
    if (gauge.placement.check) return CheckFit(*gauge.placement.check, gauge.placement.x, gauge.placement.y, gauge.size);
    return Ok();
}

Status Panel::Kill(const std::function<void(const Gauge&)>& afterEach) {
    Status result = Ok();
    for (Gauge& gauge : gauges_) {
        if (!gauge.running) continue;
        gauge.running = false;
        Status killed = host_.Kill(gauge.id);
        if (!killed && result) result = Error{"the " + gauge.placement.label + " gauge: " + killed.message()};
        if (afterEach) afterEach(gauge);
    }
    return result;
}

Status Panel::LoadAndStart(const std::vector<GaugePlacement>& placements) {
    if (Status loaded = Load(placements); !loaded) return loaded;
    for (size_t i = 0; i < gauges_.size(); ++i) {
        if (Status started = Start(i); !started) return started;
    }
    return Ok();
}

Size Panel::size() const {
    Size size = reserved_;
    for (const Gauge& gauge : gauges_) {
        size.width = std::max(size.width, gauge.placement.x + gauge.size.width);
        size.height = std::max(size.height, gauge.placement.y + gauge.size.height);
    }
    return size;
}

std::optional<size_t> Panel::GaugeNamed(const std::string& label) const {
    for (size_t i = 0; i < gauges_.size(); ++i) {
        if (gauges_[i].placement.label == label) return i;
    }
    return std::nullopt;
}

std::optional<Panel::Hit> Panel::GaugeAt(int32_t x, int32_t y) const {
    // The gauge drawn last lies on top.
    for (size_t i = gauges_.size(); i-- > 0;) {
        const Gauge& gauge = gauges_[i];
        const int32_t inX = x - gauge.placement.x;
        const int32_t inY = y - gauge.placement.y;
        if (inX >= 0 && inY >= 0 && inX < gauge.size.width && inY < gauge.size.height) return Hit{i, inX, inY};
    }
    return std::nullopt;
}

void Panel::Render(Canvas& canvas, TextRenderer& text) const {
    placed_.clear();
    for (const Gauge& gauge : gauges_) {
        placed_.push_back(PanelPicture::Placed{&host_.gauge(gauge.id), gauge.placement.x, gauge.placement.y});
    }
    picture_.Render(canvas, text, placed_, kPanelColour);
}
