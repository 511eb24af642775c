/*
 * Sets the radio variables to their start state and installs an event hook that calls watch.sent,
 * ApplyEvent and watch.answered in that order.
 */
#include "host/SimulatorStart.h"

#include <utility>

#include "host/SimulatedEvents.h"

namespace host {

void StartAsTheSimulator(PanelHost& host, EventWatch watch) {
    SetRadioDefaults(host.variables());
    // The hook refers to `host` but owns its `watch`.
    host.SetEventHook([&host, watch = std::move(watch)](uint32_t id, uint32_t parameter) {
        if (watch.sent) watch.sent(id, parameter);
        ApplyEvent(host.variables(), id, parameter);
        if (watch.answered) watch.answered(id, parameter);
    });
}

}  // namespace host
