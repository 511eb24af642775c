#pragma once
// The simulated aircraft: turns a scenario's quantities at a moment into the
// host variables the gauges read, and publishes the decision height in the
// panel's shared constants block the way another gauge of the panel would.
#include <cstdint>
#include <optional>

#include "base/Result.h"
#include "flight/Scenario.h"
#include "host/VariableStore.h"
#include "platform/Platform.h"

namespace flight {

// Sets every flight variable to the scenario's value at `timeSeconds`, and
// every setting whose keyframe lies in (previousSeconds, timeSeconds].
class SimulatedAircraft {
public:
    explicit SimulatedAircraft(const Scenario& scenario) : scenario_(scenario) {}
    ~SimulatedAircraft();
    SimulatedAircraft(const SimulatedAircraft&) = delete;
    SimulatedAircraft& operator=(const SimulatedAircraft&) = delete;

    // Returns the decision height it published into the shared block, if it
    // published one.
    Result<std::optional<uint32_t>> Fly(host::VariableStore& variables, double previousSeconds, double timeSeconds);

private:
    Status PublishDecisionHeight(uint32_t feet);

    const Scenario& scenario_;
    platform::SharedMappingHandle mapping_ = nullptr;
    platform::SharedView view_{nullptr, 0};
};

}  // namespace flight
