#pragma once
// The panel host: loads gauge modules, serves their panel-service calls over a
// variable store and an event sink, keeps what it hangs into their records
// (bitmaps, text buffers), walks their elements, dispatches clicks into their
// mouse areas and drives their lifecycle. It draws nothing itself; a renderer
// reads the element states it keeps.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/Result.h"
#include "frame/Descriptor.h"
#include "host/Bitmap.h"
#include "host/DynamicLibrary.h"
#include "host/MouseTree.h"
#include "host/VariableStore.h"

namespace frame {

// The host's record of a loaded bitmap, which an image element's `image`
// points to. Gauges read its size at bytes 4 to 11. It stands in the
// namespace of the records that declare it (frame/Elements.h).
struct HostBitmap {
    uint32_t bitmapId;                   // 0
    int32_t width;                       // 4
    int32_t height;                      // 8
    const host::IndexedBitmap* picture;  // 12
};
static_assert(offsetof(HostBitmap, width) == 4 && offsetof(HostBitmap, height) == 8, "bitmap size at bytes 4 to 11");

}  // namespace frame

namespace host {

enum class HostService : uint8_t {
    QueryElements,
    InstallElements,
    InitializeElements,
    UpdateElements,
    GenerateElements,
    PlotElements,
    KillElements,
    InstallMouseAreas,
    RegisterMouseAreas,
    UnregisterMouseAreas,
    TriggerEvent,
    InitializeVariable,
    RefreshVariable,
};
const char* HostServiceName(HostService service);

// One service call the host received. `first` is the variable id, event id
// or phase where the call carries one; `second` an event's parameter.
struct HostCall {
    HostService service;
    uint32_t first;
    uint32_t second;
};

struct TriggeredEvent {
    uint32_t id;
    uint32_t parameter;
};

// What the host keeps per element between updates and plots.
struct ElementState {
    double values[3] = {0, 0, 0};  // callback results: value / x, y, angle
    int32_t iconState = 0;
    std::vector<char> textBuffer;  // charCount + 1, then guard bytes
    uint32_t updates = 0;          // element updates seen
};

struct GaugeInstance {
    GaugeInstance(std::string modulePath, DynamicLibrary module)
        : path(std::move(modulePath)), library(std::move(module)) {}

    std::string path;
    DynamicLibrary library;
    struct frame::Linkage* linkage = nullptr;
    struct frame::ImportTable* imports = nullptr;
    frame::GaugeDescriptor* descriptor = nullptr;
    std::vector<frame::ElementNode*> elements;  // drawing order, root first
    std::vector<ElementState> states;    // one per element
    std::map<int32_t, IndexedBitmap> bitmaps;
    std::vector<std::unique_ptr<frame::HostBitmap>> bitmapRecords;
    std::optional<MouseTree> mouse;  // set while the areas are registered
    std::vector<std::string> faults;  // what went wrong inside service calls
    uint32_t plots = 0;
    uint32_t elementUpdates = 0;
    bool installed = false;

    frame::ElementNode* root() const { return descriptor->elementList[0]; }
    std::string name() const;
    const IndexedBitmap* Bitmap(int32_t id) const;
    // The text an element's callback wrote at the last element update.
    std::string Text(size_t elementIndex) const;
};

// The size of a gauge's background, which is the gauge's own size, or 0 × 0
// before it is installed.
frame::Size GaugeSize(const GaugeInstance& gauge);

using GaugeId = size_t;

struct ClickResult {
    bool hit = false;                 // a child area lies under the pixel and reacts
    const frame::MouseArea* area = nullptr;
    bool calledHandler = false;
    uint32_t handlerResult = 0;
    bool triggeredEvent = false;
};

// What a click did, in the one wording the bench's log and the trace share:
// "handler returned 1", "area event 0x100ac", or "reaches no area".
std::string ClickReaction(const ClickResult& result);

class PanelHost {
public:
    PanelHost();
    ~PanelHost();
    PanelHost(const PanelHost&) = delete;
    PanelHost& operator=(const PanelHost&) = delete;

    // Loads a module, checks its records and gives it the panel services.
    Result<GaugeId> Load(const std::string& path);
    // Lifecycle; each fails with the faults the gauge's calls ran into.
    Status Install(GaugeId gauge);
    Status Initialize(GaugeId gauge);
    Status Update(GaugeId gauge);
    Status Draw(GaugeId gauge);
    Status Frame(GaugeId gauge);  // update, then draw
    Status Generate(GaugeId gauge, uint32_t phase);
    Status Kill(GaugeId gauge);
    Status Start(GaugeId gauge);  // install, then initialize
    void Unload(GaugeId gauge);

    // A click at a gauge pixel: the child area under it gets its handler
    // called, or its event triggered, if it reacts to the action.
    ClickResult Click(GaugeId gauge, int32_t x, int32_t y, uint32_t action = frame::kMouseLeftClick);
    // The child area under a gauge pixel, whether or not it reacts.
    const MouseNode* AreaAt(GaugeId gauge, int32_t x, int32_t y) const;

    VariableStore& variables() { return variables_; }
    const VariableStore& variables() const { return variables_; }
    const std::vector<TriggeredEvent>& events() const { return events_; }
    void ClearEvents() { events_.clear(); }
    // Called for every event after it is recorded: the simulator's reaction.
    void SetEventHook(std::function<void(uint32_t id, uint32_t parameter)> hook) { eventHook_ = std::move(hook); }
    void SetPlotHook(std::function<void(GaugeId)> hook) { plotHook_ = std::move(hook); }

    void RecordCalls(bool record) { recordCalls_ = record; }
    const std::vector<HostCall>& calls() const { return calls_; }
    void ClearCalls() { calls_.clear(); }

    const GaugeInstance& gauge(GaugeId gauge) const { return *gauges_.at(gauge); }
    size_t gaugeCount() const { return gauges_.size(); }

    // The host that serves the panel-service calls of this process.
    static PanelHost* Current();

    // Service implementations; public for the C-level service table.
    uint32_t ServeElements(HostService service, frame::ElementNode* root, uintptr_t argument);
    uint32_t ServeMouse(HostService service, frame::MouseArea* list, frame::GaugeDescriptor* descriptor);
    uint32_t ServeEvent(uint32_t id, uint32_t parameter);
    uint32_t ServeVariable(HostService service, frame::HostVariable* variable);

private:
    GaugeInstance* FindByRoot(const frame::ElementNode* root);
    GaugeInstance* FindByDescriptor(const frame::GaugeDescriptor* descriptor);
    Status CheckedCall(GaugeId gauge, const std::function<void(GaugeInstance&)>& call);
    void Record(HostService service, uint32_t first = 0, uint32_t second = 0);
    void InstallElements(GaugeInstance& gauge);
    void UpdateElements(GaugeInstance& gauge);
    void KillElements(GaugeInstance& gauge);
    const IndexedBitmap* LoadBitmap(GaugeInstance& gauge, int32_t id, const std::string& use);
    void RefreshEmbedded(frame::HostVariable& variable);
    double Evaluate(frame::ElementCallback callback, frame::HostVariable& variable);

    VariableStore variables_;
    std::vector<TriggeredEvent> events_;
    std::vector<HostCall> calls_;
    bool recordCalls_ = false;
    std::function<void(uint32_t, uint32_t)> eventHook_;
    std::function<void(GaugeId)> plotHook_;
    std::vector<std::unique_ptr<GaugeInstance>> gauges_;
};

}  // namespace host
