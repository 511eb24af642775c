/*
 * Fixes the memory layout that the host and a gauge module share, with calls going both ways
 * through function pointers. The host goes from Linkage to a GaugeDescriptor and its routines; the
 * module goes from ImportTable to HostServices. Both sides find a field by its position, so the
 * order and width of the fields are the contract between them.
 */
#pragma once
// The records through which the host finds a module's gauge and the module
// finds the host's panel services.
#include "frame/Abi.h"
#include "frame/Elements.h"
#include "frame/MouseArea.h"

namespace frame {

using ResourceHandle = void*;  // the module handle the host passes to install

using GaugeRoutine = uint32_t(GAUGE_CALL*)();
using InstallRoutine = uint32_t(GAUGE_CALL*)(ResourceHandle resourceHandle);
using GenerateRoutine = uint32_t(GAUGE_CALL*)(uint32_t phase);
using ModuleRoutine = void(GAUGE_CALL*)();

#pragma pack(push, 4)

// The host's panel services, in slot order, no gaps.
struct HostServices {
    // A slot is known by its place alone: inserting or moving one makes a module call the wrong
    // routine.
    uint32_t(GAUGE_CALL* QueryElements)(ElementNode* root);
    uint32_t(GAUGE_CALL* InstallElements)(ElementNode* root, ResourceHandle resourceHandle);
    uint32_t(GAUGE_CALL* InitializeElements)(ElementNode* root);
    uint32_t(GAUGE_CALL* UpdateElements)(ElementNode* root);
    uint32_t(GAUGE_CALL* GenerateElements)(ElementNode* root, uint32_t phase);
    uint32_t(GAUGE_CALL* PlotElements)(ElementNode* root);
    uint32_t(GAUGE_CALL* KillElements)(ElementNode* root);
    uint32_t(GAUGE_CALL* InstallMouseAreas)(MouseArea* list, GaugeDescriptor* gauge, const void* bitmapSize);
    uint32_t(GAUGE_CALL* RegisterMouseAreas)(MouseArea* list, GaugeDescriptor* gauge);
    uint32_t(GAUGE_CALL* UnregisterMouseAreas)(MouseArea* list, GaugeDescriptor* gauge);
    uint32_t(GAUGE_CALL* TriggerEvent)(uint32_t eventId, uint32_t parameter);
    uint32_t(GAUGE_CALL* InitializeVariable)(HostVariable* variable);
    uint32_t(GAUGE_CALL* RefreshVariable)(HostVariable* variable);
};
// Thirteen pointers are 52 bytes on the 32-bit target and 104 on a 64-bit one. Two slots swapped
// would still pass, as only the size is compared.
static_assert(sizeof(HostServices) == 13 * sizeof(void*), "HostServices: thirteen slots, no gaps");

constexpr uint32_t kGaugeVersion = 610;

// The offsets beside the fields are those of the 32-bit target. On a 64-bit build the pointers
// widen, and the packing to 4 keeps padding out: gaugeName still starts at 4, but elementList
// moves from 8 to 12.
struct GaugeDescriptor {
    uint32_t version;              //  0  610
    const char* gaugeName;         //  4
    ElementNode** elementList;     //  8  root element, then null
    GaugeRoutine query;            // 12
    InstallRoutine install;        // 16
    GaugeRoutine initialize;       // 20
    GaugeRoutine update;           // 24
    GenerateRoutine generate;      // 28
    GaugeRoutine draw;             // 32
    GaugeRoutine kill;             // 36
    uint32_t reserved;             // 40
    uint32_t width;                // 44  background width in pixels
    // Ten words carry the record to its full size: 48 + 10 * 4 = 88.
    uint32_t trailing[10];         // 48
};
// These checks compare nothing on a 64-bit build, so a shifted field stops only a 32-bit one.
GAUGE_CHECK_OFFSET(GaugeDescriptor, version, 0);
GAUGE_CHECK_OFFSET(GaugeDescriptor, gaugeName, 4);
GAUGE_CHECK_OFFSET(GaugeDescriptor, elementList, 8);
GAUGE_CHECK_OFFSET(GaugeDescriptor, query, 12);
GAUGE_CHECK_OFFSET(GaugeDescriptor, install, 16);
GAUGE_CHECK_OFFSET(GaugeDescriptor, initialize, 20);
GAUGE_CHECK_OFFSET(GaugeDescriptor, update, 24);
GAUGE_CHECK_OFFSET(GaugeDescriptor, generate, 28);
GAUGE_CHECK_OFFSET(GaugeDescriptor, draw, 32);
GAUGE_CHECK_OFFSET(GaugeDescriptor, kill, 36);
GAUGE_CHECK_OFFSET(GaugeDescriptor, reserved, 40);
GAUGE_CHECK_OFFSET(GaugeDescriptor, width, 44);
GAUGE_CHECK_OFFSET(GaugeDescriptor, trailing, 48);
GAUGE_CHECK_SIZE(GaugeDescriptor, 88);

constexpr uint32_t kModuleId = 19;

// Exported as `Linkage`.
struct Linkage {
    uint32_t moduleId;              //  0  19
    ModuleRoutine moduleInit;       //  4
    ModuleRoutine moduleDeinit;     //  8
    // Fills the space up to the gauge list: 12 + 3 * 4 = 24.
    uint32_t zero[3];               // 12
    // The null takes the second place, so the array has room for one gauge.
    GaugeDescriptor* gauges[2];     // 24  one descriptor, then null
};
GAUGE_CHECK_OFFSET(Linkage, moduleId, 0);
GAUGE_CHECK_OFFSET(Linkage, moduleInit, 4);
GAUGE_CHECK_OFFSET(Linkage, moduleDeinit, 8);
GAUGE_CHECK_OFFSET(Linkage, zero, 12);
GAUGE_CHECK_OFFSET(Linkage, gauges, 24);
GAUGE_CHECK_SIZE(Linkage, 32);

constexpr uint32_t kImportPanelServices = 15;

// Exported as `ImportTable`; the host stores its services address here.
struct ImportTable {
    uint32_t panelId;          //  0  15
    // No panel service can be called until the host has stored the address here.
    HostServices* services;    //  4  null in the file
    uint32_t endId;            //  8  0
    uint32_t endWord;          // 12  0
};
GAUGE_CHECK_OFFSET(ImportTable, panelId, 0);
GAUGE_CHECK_OFFSET(ImportTable, services, 4);
GAUGE_CHECK_OFFSET(ImportTable, endId, 8);
GAUGE_CHECK_OFFSET(ImportTable, endWord, 12);
GAUGE_CHECK_SIZE(ImportTable, 16);

#pragma pack(pop)

// The exported symbol names, for hosts that look them up.
constexpr const char* kLinkageSymbol = "Linkage";
// Symbol lookup minds case, so the exported variable must be spelt exactly like this text; the
// compiler does not tie the two together.
constexpr const char* kImportTableSymbol = "ImportTable";

}  // namespace frame
