/*
 * Keeps a panel's gauges loaded in one host, places them among windows and placeholders, draws
 * them and tells where clicks land. Load or Rearrange brings modules in, Start runs a gauge and
 * learns its size, and Map then rebuilds the click areas. FaceArea and Covered are worked out from
 * the current gauges when asked, so the panel's size, the click map and the drawing share one rule
 * for what a window cuts. Moving or rearranging things marks the backdrop stale, and the next
 * Render draws it again before the gauges go on top.
 */
#include "bench/panel/Panel.h"

#include <algorithm>
#include <utility>

#include "bench/panel/PanelFile.h"
#include "bench/panel/PanelPlatform.h"
#include "bench/render/GaugeRenderer.h"
#include "bench/render/Resample.h"
#include "flight/text/LowerCase.h"
#include "flight/text/NumberText.h"

namespace bench {

using namespace flight;

using namespace frame;

namespace {

constexpr Rgba kOutlineColour{150, 154, 160, 255};
constexpr Rgba kPlaceholderColour{64, 58, 52, 255};

// A started gauge's size on the panel: what its line asks, or its own.
Size SizeOnPanel(const Panel::Gauge& gauge) {
    return gauge.placement.check ? ResolveGaugeSize(gauge.placement.check->size, gauge.size) : gauge.size;
}

}  // namespace

Status Panel::Load(const std::vector<GaugePlacement>& placements) {
    for (const GaugePlacement& placement : placements) {
        // Ends at the first fault without unloading: the gauges loaded before it stay in gauges_.
        if (Status loaded = LoadInto(placement, gauges_); !loaded) return loaded;
    }
    return Ok();
}

Status Panel::LoadInto(const GaugePlacement& placement, std::vector<Gauge>& gauges) {
    Result<host::GaugeId> loaded = host_.Load(placement.modulePath);
    if (!loaded) return Error{"cannot load the " + placement.label + " gauge: " + loaded.message()};
    // Added before the checks below, so a module refused by them is already in the list, where
    // Rearrange finds it to unload it. Both sizes stay 0 by 0 until Start asks the running gauge.
    gauges.push_back(Gauge{placement, *loaded, Size{0, 0}, Size{0, 0}, false});
    if (Status prepared = PrepareLoadedModule(host_.gauge(*loaded).library.NativeHandle()); !prepared) {
        return Error{"cannot load the " + placement.label + " gauge: " + prepared.message()};
    }
    const std::string declared = host_.gauge(*loaded).descriptor->gaugeName;
    // Compared only when the placement comes with a check that names a gauge; case does not
    // matter, so a line naming 'adi' accepts a module declaring 'ADI'.
    if (placement.check && !placement.check->gaugeName.empty() &&
        !SameInAnyCase(declared, placement.check->gaugeName)) {
        return Error{placement.check->origin + ": " + placement.modulePath + " holds the gauge '" + declared +
                     "', not '" + placement.check->gaugeName + "'"};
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
    // Asked after the host's start has succeeded; SizeOnPanel needs this size to resolve what the
    // line asks.
    gauge.size = GaugeSize(host_.gauge(gauge.id));
    gauge.drawn = SizeOnPanel(gauge);
    // A window whose height follows its gauges grows with each, and so may
    // show more of the others.
    Map();
    return Ok();
}

Status Panel::Kill(const std::function<void(const Gauge&)>& afterEach) {
    Status result = Ok();
    for (Gauge& gauge : gauges_) {
        // Status reads as true while all is well, so `result` takes a fault only while it holds
        // none: with faults at the second and fourth gauge, the second's is returned.
        if (Status killed = KillGauge(gauge, afterEach); !killed && result) result = killed;
    }
    return result;
}

Status Panel::KillGauge(Gauge& gauge, const std::function<void(const Gauge&)>& afterKill) {
    if (!gauge.running) return Ok();
    // Cleared before the host is called, so a gauge whose kill fails is not killed a second time
    // by a later Kill or Rearrange.
    gauge.running = false;
    Status killed = host_.Kill(gauge.id);
    // Told even when the kill failed, and before the fault is returned.
    if (afterKill) afterKill(gauge);
    if (!killed) return Error{"the " + gauge.placement.label + " gauge: " + killed.message()};
    return Ok();
}

Status Panel::LoadAndStart(const std::vector<GaugePlacement>& placements) {
    if (Status loaded = Load(placements); !loaded) return loaded;
    // No gauge starts until every module is loaded and checked, so a bad placement is reported
    // before anything runs.
    for (size_t i = 0; i < gauges_.size(); ++i) {
        if (Status started = Start(i); !started) return started;
    }
    return Ok();
}

void Panel::PlaceGauge(size_t index, const PixelRect& area) {
    Gauge& gauge = gauges_.at(index);
    gauge.placement.x = area.x;
    gauge.placement.y = area.y;
    // A mere move leaves the line's size alone, so a line that asks for no size still asks for
    // none. Once the size differs, the check takes the new one, and SizeOnPanel would resolve to
    // it from then on.
    if (gauge.drawn.width != area.width || gauge.drawn.height != area.height) {
        gauge.drawn = Size{area.width, area.height};
        if (gauge.placement.check) gauge.placement.check->size = GaugeLineSize{area.width, area.height};
    }
    // A window whose height follows its gauges follows this one too.
    backdropStale_ = true;
    Map();
}

void Panel::PlacePlaceholder(size_t index, const PixelRect& area) {
    placeholders_.at(index).area = area;
    backdropStale_ = true;
}

// Works in three passes: load what is new, kill and unload what left, then build the new order.
// With gauges A, B, C and a layout of C, A, D, `kept` is {2, 0, none}: D is loaded, B is killed
// and unloaded, and the panel becomes C, A, D.
Result<Panel::Rearranged> Panel::Rearrange(const PanelLayout& layout,
                                           const std::function<void(const Gauge&)>& afterKill) {
    Rearranged rearranged{Kept(layout.gauges)};
    std::vector<Gauge> loaded;  // the modules new to the panel, in the layout's order
    for (size_t i = 0; i < layout.gauges.size(); ++i) {
        if (rearranged.kept[i]) continue;
        if (Status added = LoadInto(layout.gauges[i], loaded); !added) {
            // The gauge that failed may be in `loaded` too, since LoadInto adds it before its last
            // checks. gauges_ has not been touched yet, so returning here leaves the panel as it
            // was.
            for (const Gauge& gauge : loaded) host_.Unload(gauge.id);
            return added.error();
        }
    }
    // Turns `kept`, indexed by the layout, round to the panel's own order: {2, 0, none} over three
    // gauges marks 0 and 2, so 1 must go.
    std::vector<bool> stays(gauges_.size(), false);
    for (const std::optional<size_t>& kept : rearranged.kept) {
        if (kept) stays[*kept] = true;
    }
    for (size_t i = 0; i < gauges_.size(); ++i) {
        if (stays[i]) continue;
        if (Status killed = KillGauge(gauges_[i], afterKill); !killed && rearranged.killed) rearranged.killed = killed;
        host_.Unload(gauges_[i].id);
    }
    std::vector<Gauge> arranged;
    // `loaded` holds the new modules in layout order, so one step forward for each entry without a
    // kept index pairs every placement with its own module.
    auto next = loaded.begin();
    for (size_t i = 0; i < layout.gauges.size(); ++i) {
        if (!rearranged.kept[i]) {
            arranged.push_back(*next++);
            continue;
        }
        // Copied from the old list, which must stay whole until the loop ends because `kept` holds
        // indexes into it. The id, own size and running state carry over; the place and drawn size
        // come from the new layout.
        Gauge gauge = gauges_[*rearranged.kept[i]];
        gauge.placement = layout.gauges[i];
        gauge.drawn = SizeOnPanel(gauge);
        arranged.push_back(std::move(gauge));
    }
    gauges_ = std::move(arranged);
    Furnish(layout);
    backdropStale_ = true;
    // Comes after Furnish, since the covered areas depend on the new windows and placeholders.
    Map();
    return rearranged;
}

// Matches by the exact module path. `taken` stops two placements from sharing a gauge: if the
// panel has one gauge of a module and the layout places it twice, the first placement keeps it and
// the second gets none, so it is loaded anew.
std::vector<std::optional<size_t>> Panel::Kept(const std::vector<GaugePlacement>& placements) const {
    std::vector<bool> taken(gauges_.size(), false);
    std::vector<std::optional<size_t>> kept;
    for (const GaugePlacement& placement : placements) {
        std::optional<size_t> match;
        for (size_t i = 0; i < gauges_.size() && !match; ++i) {
            if (!taken[i] && gauges_[i].placement.modulePath == placement.modulePath) match = i;
        }
        if (match) taken[*match] = true;
        kept.push_back(match);
    }
    return kept;
}

void Panel::Furnish(const PanelLayout& layout) {
    source_ = layout.source;
    reserved_ = layout.windows;
    faces_ = layout.faces;
    placeholders_ = layout.placeholders;
}

// The window's own height is the least it can have. With a window at y 20, 100 high, and a gauge
// at y 90 drawn 60 high, the height becomes 90 + 60 - 20 = 130. The width does not grow.
PixelRect Panel::FaceArea(size_t face) const {
    PixelRect area = faces_.at(face).area;
    if (!faces_[face].heightFollowsGauges) return area;
    for (const Gauge& gauge : gauges_) {
        if (gauge.placement.check && gauge.placement.check->face == face) {
            area.height = std::max(area.height, gauge.placement.y + gauge.drawn.height - area.y);
        }
    }
    for (const Placeholder& placeholder : placeholders_) {
        if (placeholder.face == face) area.height = std::max(area.height, placeholder.area.bottom() - area.y);
    }
    return area;
}

// A gauge without a check belongs to no window, so nothing cuts it.
PixelRect Panel::Covered(const Gauge& gauge) const {
    return gauge.placement.check ? Intersect(Drawn(gauge), FaceArea(gauge.placement.check->face)) : Drawn(gauge);
}

Size Panel::size() const {
    Size size = reserved_;
    auto hold = [&size](const PixelRect& area) {
        if (area.empty()) return;
        size.width = std::max(size.width, area.right());
        size.height = std::max(size.height, area.bottom());
    };
    for (size_t face = 0; face < faces_.size(); ++face) hold(FaceArea(face));
    // Takes the part left by the window, not the whole gauge: one drawn from x 350 to 450 in a
    // window ending at 400 asks for a panel 400 wide, not 450.
    for (const Gauge& gauge : gauges_) hold(Covered(gauge));
    return size;
}

std::optional<Placeholder> Panel::PlaceholderAt(int32_t x, int32_t y) const {
    if (GaugeAt(x, y)) return std::nullopt;
    // Walks backwards because DrawBackdrop paints placeholders in list order, so the last one
    // holding the pixel is the one on top.
    for (auto placeholder = placeholders_.rbegin(); placeholder != placeholders_.rend(); ++placeholder) {
        if (Intersect(placeholder->area, FaceArea(placeholder->face)).Contains(x, y)) return *placeholder;
    }
    return std::nullopt;
}

std::string Panel::PastTheirWindowsNote() const {
    std::vector<std::pair<int, std::string>> past;  // line, name
    // True when any side lies outside the window; an area that just touches the window's edge does
    // not count.
    const auto reaches = [](const PixelRect& area, const PixelRect& window) {
        return area.x < window.x || area.y < window.y || area.right() > window.right() || area.bottom() > window.bottom();
    };
    for (const Gauge& gauge : gauges_) {
        const std::optional<PlacementCheck>& line = gauge.placement.check;
        if (line && reaches(Drawn(gauge), FaceArea(line->face))) past.emplace_back(line->line, line->name);
    }
    for (const Placeholder& placeholder : placeholders_) {
        if (reaches(placeholder.area, FaceArea(placeholder.face))) past.emplace_back(placeholder.line, placeholder.name);
    }
    if (past.empty()) return {};
    // Pairs sort by line number first, then by name, which mixes gauges and placeholders into the
    // order of the file.
    std::sort(past.begin(), past.end());
    std::string list;
    for (const auto& [line, name] : past) list += (list.empty() ? "" : ", ") + name + " (" + LinesText({line}) + ")";
    return source_ + ": " + std::to_string(past.size()) +
           (past.size() == 1 ? " gauge reaches past its window and is drawn cut by it: "
                             : " gauges reach past their windows and are drawn cut by them: ") +
           list;
}

// Rebuilds the whole list instead of one entry, since a change to one gauge can alter what a
// window shows of its neighbours. The own size and the drawn area together give the scale that a
// click is taken back through.
void Panel::Map() {
    map_.clear();
    for (const Gauge& gauge : gauges_) {
        map_.push_back(flight::MappedGauge{gauge.placement.label, gauge.size,
                                           Drawn(gauge),
                                           Covered(gauge)});
    }
}

void Panel::DrawBackdrop(Canvas& backdrop, TextRenderer& text) const {
    backdrop.Fill(backdrop.bounds(), kPanelColour);
    for (size_t i = 0; i < faces_.size(); ++i) {
        const WindowFace& face = faces_[i];
        const PixelRect area = FaceArea(i);
        if (face.background.width() > 0) {
            backdrop.Paste(Resample(face.background, area.width, area.height), area.x, area.y);
            // A window with a background picture shows that alone: no outline and no title strip.
            continue;
        }
        backdrop.Outline(area, area, kOutlineColour);
        if (HasTitleStrip(face)) {
            // The strip lies above the window's area, not inside it, so it takes no room from the
            // gauges.
            const PixelRect strip{area.x, area.y - kTitleHeight, area.width, kTitleHeight};
            text.Draw(backdrop, strip, strip, face.title, TextStyle{kOutlineColour, kPanelColour, true, true});
        }
    }
    for (const Placeholder& placeholder : placeholders_) {
        const PixelRect clip = Intersect(FaceArea(placeholder.face), backdrop.bounds());
        backdrop.Fill(Intersect(placeholder.area, clip), kPlaceholderColour);
        // Passes the whole box with a clip instead of the cut box, so no edge is drawn where the
        // window cuts the placeholder.
        backdrop.Outline(placeholder.area, clip, kOutlineColour);
        // Labelled where a line of the name fits; a box too small for one,
        // such as the marker of a line without a size, shows no fragments of
        // it: the note names its module. A box that holds two lines shows a
        // module!gauge name broken after the '!', so that more of it shows.
        PixelRect label{placeholder.area.x + 2, placeholder.area.y + 2, placeholder.area.width - 4, kTitleHeight};
        // With a margin of 2 pixels on every side, one line needs a box of at least kTitleHeight +
        // 4 rows, and two lines need 2 * kTitleHeight + 4.
        if (label.height > placeholder.area.height - 4 || label.width < 2 * kTitleHeight) continue;
        std::vector<std::string> lines{placeholder.name};
        const size_t bang = placeholder.name.find('!');
        if (bang != std::string::npos && 2 * kTitleHeight <= placeholder.area.height - 4) {
            // The '!' stays on the first line: 'Vrex!ADI' becomes 'Vrex!' and 'ADI'.
            lines = {placeholder.name.substr(0, bang + 1), placeholder.name.substr(bang + 1)};
        }
        for (const std::string& line : lines) {
            text.Draw(backdrop, label, Intersect(label, clip), line, TextStyle{kOutlineColour, kPlaceholderColour, true, true});
            label.y += kTitleHeight;
        }
    }
}

void Panel::Render(Canvas& canvas, TextRenderer& text) const {
    // A canvas of another size needs a new backdrop even when nothing moved.
    if (backdropStale_ || backdrop_.width() != canvas.width() || backdrop_.height() != canvas.height()) {
        backdrop_ = Canvas(canvas.width(), canvas.height());
        DrawBackdrop(backdrop_, text);
        // The kept picture stands on the old backdrop.
        picture_ = PanelPicture();
        backdropStale_ = false;
    }
    // Built again for every render because it holds pointers to the host's gauges and places that
    // may have changed since the last one.
    placed_.clear();
    for (const Gauge& gauge : gauges_) {
        placed_.push_back(PanelPicture::Placed{&host_.gauge(gauge.id), gauge.placement.x, gauge.placement.y, gauge.drawn,
                                               Covered(gauge)});
    }
    picture_.Render(canvas, text, placed_, backdrop_);
}

}  // namespace bench
