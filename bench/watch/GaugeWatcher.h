#pragma once
// Watches what a gauge shows between its calls and turns every change into
// log rows: flags shown and hidden, the DH light, icons changing state.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "bench/output/EventLog.h"
#include "host/PanelHost.h"

namespace bench {

// What the log calls an element of a known gauge.
struct NamedElement {
    const char* gaugeName;
    int32_t bitmapId;
    const char* kind;  // the log row's kind
    const char* name;
};

// The ADI's four flags and its DH light.
extern const NamedElement kNamedElements[5];

class GaugeWatcher {
public:
    GaugeWatcher(std::string label, const host::GaugeInstance& gauge);

    // Rows for what changed since the last look (the first look reports
    // only the flags, as shown or hidden at start).
    void Look(double timeSeconds, uint64_t frame, EventLog& log);
    // The gauge's label changed: the panel was laid out anew.
    void Relabel(std::string label) { label_ = std::move(label); }

private:
    struct Watched {
        size_t element;
        const NamedElement* named;  // null for an unnamed icon
        bool hidden;
        int32_t iconState;
        bool seen;
    };
    std::string label_;
    const host::GaugeInstance& gauge_;
    std::vector<Watched> watched_;
};

}  // namespace bench
