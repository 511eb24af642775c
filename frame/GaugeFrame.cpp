#include "frame/GaugeFrame.h"

namespace frame {

uint32_t updateCycle = 0;

namespace {

constexpr uint32_t kElementUpdateCycle = 3;

void RunHook(void (*hook)()) {
    if (hook != nullptr) hook();
}

}  // namespace

HostServices& Host() { return *ImportTable.services; }

ElementNode* GaugeRoot() { return gaugeDescriptor.elementList[0]; }

uint32_t GAUGE_CALL FrameQuery() { return Host().QueryElements(GaugeRoot()); }

uint32_t GAUGE_CALL FrameInstall(ResourceHandle resourceHandle) {
    RunHook(gaugeHooks.beforeInstall);
    ElementNode* root = GaugeRoot();
    Host().InstallElements(root, resourceHandle);
    // The host has just hung the loaded background into the root; its size
    // lies four bytes into the host's bitmap record.
    const auto* background = reinterpret_cast<const ImageElement*>(root)->image;
    const void* bitmapSize = reinterpret_cast<const uint8_t*>(background) + 4;
    Host().InstallMouseAreas(gaugeHooks.mouseAreas, &gaugeDescriptor, bitmapSize);
    return Host().RegisterMouseAreas(gaugeHooks.mouseAreas, &gaugeDescriptor);
}

uint32_t GAUGE_CALL FrameInitialize() {
    RunHook(gaugeHooks.loadSounds);
    for (uint32_t i = 0; i < gaugeHooks.variableCount; ++i) Host().InitializeVariable(gaugeHooks.variables[i]);
    RunHook(gaugeHooks.afterVariablesBound);
    return Host().InitializeElements(GaugeRoot());
}

uint32_t GAUGE_CALL FrameUpdate() {
    RunHook(gaugeHooks.everyUpdate);
    ++updateCycle;
    if (updateCycle != kElementUpdateCycle) return 0;
    RunHook(gaugeHooks.beforeElementUpdate);
    return Host().UpdateElements(GaugeRoot());
}

uint32_t GAUGE_CALL FrameGenerate(uint32_t phase) { return Host().GenerateElements(GaugeRoot(), phase); }

// Plots once the cycle has reached the element update, also past it: a host
// that called update again without a draw (a skipped frame) would otherwise
// leave the counter beyond 3, and the gauge would neither update nor plot
// until it wrapped after 2^32 calls.
uint32_t GAUGE_CALL FrameDraw() {
    if (updateCycle < kElementUpdateCycle) return 0;
    const uint32_t result = Host().PlotElements(GaugeRoot());
    updateCycle = 0;
    return result;
}

uint32_t GAUGE_CALL FrameKill() {
    RunHook(gaugeHooks.beforeKill);
    RunHook(gaugeHooks.freeSounds);
    Host().UnregisterMouseAreas(gaugeHooks.mouseAreas, &gaugeDescriptor);
    return Host().KillElements(GaugeRoot());
}

}  // namespace frame
