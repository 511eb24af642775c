// The two data records a gauge module exports. Nothing else is exported.
#include "frame/GaugeFrame.h"

namespace frame {

namespace {
// The host calls these around the module's life; the gauges need neither.
void GAUGE_CALL ModuleInit() {}
void GAUGE_CALL ModuleDeinit() {}
}  // namespace

extern "C" {
GAUGE_EXPORT struct Linkage Linkage = {kModuleId, &ModuleInit, &ModuleDeinit, {0, 0, 0}, {&gaugeDescriptor, nullptr}};
GAUGE_EXPORT struct ImportTable ImportTable = {kImportPanelServices, nullptr, 0, 0};
}

}  // namespace frame
