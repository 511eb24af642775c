#pragma once
// The gauge frame: the seven routines every gauge module hands to the host,
// the update cadence, and the module's exported records. A gauge supplies its
// records and fills the hooks below; the frame calls them at fixed points.
#include "frame/Descriptor.h"

namespace frame {

// The gauge-specific steps inside the routines. A null hook is skipped.
struct GaugeHooks {
    MouseArea* mouseAreas;              // the gauge's mouse-area list
    HostVariable* const* variables;     // bound at initialize, in this order
    uint32_t variableCount;
    void (*beforeInstall)();            // before the elements are installed
    void (*loadSounds)();               // first step of initialize
    void (*afterVariablesBound)();      // after the variables, before the elements
    void (*everyUpdate)();              // every update call, before the cadence
    void (*beforeElementUpdate)();      // every third update, before UpdateElements
    void (*beforeKill)();               // first step of kill
    void (*freeSounds)();               // after beforeKill, before the mouse areas go
};

// Defined by each gauge module.
extern GaugeDescriptor gaugeDescriptor;
extern const GaugeHooks gaugeHooks;

// The module's exported records (frame/ModuleExports.cpp). Their C linkage
// keeps the symbols exactly "Linkage" and "ImportTable", namespace or not.
extern "C" GAUGE_EXPORT struct Linkage Linkage;
extern "C" GAUGE_EXPORT struct ImportTable ImportTable;

// Update calls since the last plot: 0 at load, 3 when elements were updated,
// more when the host skipped a draw; back to 0 only by draw.
extern uint32_t updateCycle;

// The host's services, valid once the host has loaded the module.
HostServices& Host();
ElementNode* GaugeRoot();

uint32_t GAUGE_CALL FrameQuery();
uint32_t GAUGE_CALL FrameInstall(ResourceHandle resourceHandle);
uint32_t GAUGE_CALL FrameInitialize();
uint32_t GAUGE_CALL FrameUpdate();
uint32_t GAUGE_CALL FrameGenerate(uint32_t phase);
uint32_t GAUGE_CALL FrameDraw();
uint32_t GAUGE_CALL FrameKill();

// A descriptor wired to the frame's routines, constant-initialised.
constexpr GaugeDescriptor MakeGaugeDescriptor(const char* gaugeName, ElementNode** elementList, uint32_t width) {
    return GaugeDescriptor{kGaugeVersion, gaugeName, elementList, &FrameQuery, &FrameInstall, &FrameInitialize,
                           &FrameUpdate,  &FrameGenerate, &FrameDraw, &FrameKill, 0, width, {}};
}

}  // namespace frame
