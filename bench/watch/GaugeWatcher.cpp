/*
 * Turns the differences between two looks at a gauge's elements into log rows. The constructor
 * picks what to watch, the elements kNamedElements lists for this gauge and its icons, and keeps
 * their indexes. Look compares each one's hidden bit or icon state with what the look before
 * stored, then stores the new values. The gauge is held by reference, so it must outlive the
 * watcher.
 */
#include "bench/watch/GaugeWatcher.h"

#include <cstring>

#include "frame/PublishedGauges.h"
#include "host/Bitmap.h"

namespace bench {

using namespace frame;

const NamedElement kNamedElements[5] = {
    {kAdiGauge.name, kAdiGlideSlopeFlagBitmap, "flag", "GLDSLP"},
    {kAdiGauge.name, kAdiNavFlagBitmap, "flag", "NAV"},
    {kAdiGauge.name, kAdiSpeedDeviationFlagBitmap, "flag", "SPD DEV"},
    {kAdiGauge.name, kAdiRateOfTurnFlagBitmap, "flag", "R/T"},
    {kAdiGauge.name, kAdiDhLightBitmap, "dh-light", "DH light"},
};

GaugeWatcher::GaugeWatcher(std::string label, const host::GaugeInstance& gauge) : label_(std::move(label)), gauge_(gauge) {
    const char* gaugeName = gauge.descriptor->gaugeName;
    for (size_t i = 0; i < gauge.elements.size(); ++i) {
        const ElementNode& element = *gauge.elements[i];
        const NamedElement* named = nullptr;
        for (const NamedElement& candidate : kNamedElements) {
            // The gauge name must match as well as the bitmap id, so an element of another gauge
            // with the same id gets no name from this table.
            if (std::strcmp(candidate.gaugeName, gaugeName) == 0 && candidate.bitmapId == element.bitmapId) named = &candidate;
        }
        // The false and 0 given here are never compared: seen stays false until the first Look has
        // filled them in.
        if (named != nullptr || element.kind == kIconElement) watched_.push_back(Watched{i, named, false, 0, false});
    }
}

void GaugeWatcher::Look(double timeSeconds, uint64_t frame, EventLog& log) {
    for (Watched& watched : watched_) {
        const ElementNode& element = *gauge_.elements[watched.element];
        const bool hidden = (element.imageFlags & kImageHidden) != 0;
        const int32_t iconState = gauge_.states[watched.element].iconState;
        const bool isFlag = watched.named != nullptr && std::strcmp(watched.named->kind, "flag") == 0;
        // Flags go by the hidden bit alone; lights and icons go by iconState alone and stay silent
        // on the first look.
        if (isFlag && (!watched.seen || hidden != watched.hidden)) {
            log.Add(LogRow{timeSeconds, frame, label_, "flag", watched.named->name, hidden ? "hidden" : "shown"});
        } else if (!isFlag && watched.seen && iconState != watched.iconState) {
            if (watched.named != nullptr) {
                log.Add(LogRow{timeSeconds, frame, label_, watched.named->kind, watched.named->name,
                               iconState != 0 ? "lit" : "dark"});
            } else {
                log.Add(LogRow{timeSeconds, frame, label_, "icon",
                               "element " + std::to_string(watched.element) + " (bitmap " +
                                   host::BitmapIdText(element.bitmapId) + ")",
                               "state " + std::to_string(iconState)});
            }
        }
        // Stored whether or not a row was written, so each change is reported once.
        watched.hidden = hidden;
        watched.iconState = iconState;
        watched.seen = true;
    }
}

}  // namespace bench
