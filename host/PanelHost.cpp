/*
 * Loads gauge modules, runs their routines and answers the service calls they make back. Load
 * checks a module's records and points its import table at serviceTable, whose functions forward
 * to the current PanelHost. The routines run through CheckedCall: while one runs, the Serve
 * methods note what is wrong in the gauge's fault list, and CheckedCall turns that list into a
 * Status. Installing supplies bitmaps and text buffers, updating computes values from variables
 * and callbacks, and killing takes the buffers back. A gauge goes through Load, Install,
 * Initialize, its frames, Kill and Unload in that order.
 */
#include "host/PanelHost.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "base/HexText.h"
#include "host/ElementChain.h"

using namespace frame;

namespace host {

namespace {

// The service functions carry no host argument, so they find their host here. The constructor,
// CheckedCall and Click set it; with several hosts alive, the one that acted last gets the calls.
PanelHost* currentHost = nullptr;

// Bytes after a text buffer that the host watches for overruns.
constexpr size_t kTextGuardBytes = 16;
// The value is not zero, so a terminator written one byte too far disturbs the guard too.
constexpr char kTextGuard = static_cast<char>(0xA5);

// Element services identify their gauge by the root pointer alone; ServeElements looks it up among
// the loaded gauges.
uint32_t GAUGE_CALL QueryElementsService(ElementNode* root) {
    return PanelHost::Current()->ServeElements(HostService::QueryElements, root, 0);
}
// The handle is not needed, because the host loads bitmaps through the gauge's own library.
uint32_t GAUGE_CALL InstallElementsService(ElementNode* root, ResourceHandle) {
    return PanelHost::Current()->ServeElements(HostService::InstallElements, root, 0);
}
uint32_t GAUGE_CALL InitializeElementsService(ElementNode* root) {
    return PanelHost::Current()->ServeElements(HostService::InitializeElements, root, 0);
}
uint32_t GAUGE_CALL UpdateElementsService(ElementNode* root) {
    return PanelHost::Current()->ServeElements(HostService::UpdateElements, root, 0);
}
uint32_t GAUGE_CALL GenerateElementsService(ElementNode* root, uint32_t phase) {
    return PanelHost::Current()->ServeElements(HostService::GenerateElements, root, phase);
}
uint32_t GAUGE_CALL PlotElementsService(ElementNode* root) {
    return PanelHost::Current()->ServeElements(HostService::PlotElements, root, 0);
}
uint32_t GAUGE_CALL KillElementsService(ElementNode* root) {
    return PanelHost::Current()->ServeElements(HostService::KillElements, root, 0);
}
uint32_t GAUGE_CALL InstallMouseAreasService(MouseArea* list, GaugeDescriptor* gauge, const void*) {
    return PanelHost::Current()->ServeMouse(HostService::InstallMouseAreas, list, gauge);
}
uint32_t GAUGE_CALL RegisterMouseAreasService(MouseArea* list, GaugeDescriptor* gauge) {
    return PanelHost::Current()->ServeMouse(HostService::RegisterMouseAreas, list, gauge);
}
uint32_t GAUGE_CALL UnregisterMouseAreasService(MouseArea* list, GaugeDescriptor* gauge) {
    return PanelHost::Current()->ServeMouse(HostService::UnregisterMouseAreas, list, gauge);
}
uint32_t GAUGE_CALL TriggerEventService(uint32_t id, uint32_t parameter) {
    return PanelHost::Current()->ServeEvent(id, parameter);
}
uint32_t GAUGE_CALL InitializeVariableService(HostVariable* variable) {
    return PanelHost::Current()->ServeVariable(HostService::InitializeVariable, variable);
}
uint32_t GAUGE_CALL RefreshVariableService(HostVariable* variable) {
    return PanelHost::Current()->ServeVariable(HostService::RefreshVariable, variable);
}

// The entries are positional and must follow the member order of HostServices. Several share a
// signature, so the compiler would accept two of them swapped. One table serves every loaded
// module.
HostServices serviceTable = {
    &QueryElementsService,      &InstallElementsService,    &InitializeElementsService, &UpdateElementsService,
    &GenerateElementsService,   &PlotElementsService,       &KillElementsService,       &InstallMouseAreasService,
    &RegisterMouseAreasService, &UnregisterMouseAreasService, &TriggerEventService,     &InitializeVariableService,
    &RefreshVariableService,
};

}  // namespace

const char* HostServiceName(HostService service) {
    static const char* const names[] = {
        "QueryElements",     "InstallElements",    "InitializeElements",   "UpdateElements", "GenerateElements",
        "PlotElements",      "KillElements",       "InstallMouseAreas",    "RegisterMouseAreas",
        "UnregisterMouseAreas", "TriggerEvent",    "InitializeVariable",   "RefreshVariable",
    };
    // This checks the number of names, not their order, which has to follow the enum.
    static_assert(sizeof names / sizeof names[0] == static_cast<size_t>(HostService::RefreshVariable) + 1,
                  "one name per service");
    return names[static_cast<size_t>(service)];
}

// Serves as the prefix of fault messages, so it copes with a missing descriptor or name by writing
// "?".
std::string GaugeInstance::name() const {
    const char* gaugeName = descriptor != nullptr ? descriptor->gaugeName : nullptr;
    return path + " (" + (gaugeName != nullptr ? gaugeName : "?") + ")";
}

// Null means the bitmap is not loaded, as is the case before installing and after a kill. The
// pointer refers to the gauge's own store and dies when KillElements clears it.
const IndexedBitmap* GaugeInstance::Bitmap(int32_t id) const {
    const auto found = bitmaps.find(id);
    return found == bitmaps.end() ? nullptr : &found->second;
}

// An element without a buffer, either not a text element or not installed, gives an empty string.
// The limit of charCount + 1 keeps guard bytes out of the result even when no terminator is found.
std::string GaugeInstance::Text(size_t elementIndex) const {
    const std::vector<char>& buffer = states.at(elementIndex).textBuffer;
    if (buffer.empty()) return {};
    const auto* text = reinterpret_cast<const TextElement*>(elements.at(elementIndex));
    const size_t limit = std::min<size_t>(buffer.size(), text->charCount + 1);
    return std::string(buffer.data(), strnlen(buffer.data(), limit));
}

PanelHost::PanelHost() { currentHost = this; }

PanelHost::~PanelHost() {
    // Unloading runs the modules' deinit routines, which may call services, so the current host is
    // cleared only afterwards. Another host that has become current since is left alone.
    for (GaugeId id = 0; id < gauges_.size(); ++id) Unload(id);
    if (currentHost == this) currentHost = nullptr;
}

// An area with neither a handler nor an event id still counts as hit, and is described as an area
// event with id 0.
std::string ClickReaction(const ClickResult& result) {
    if (!result.hit) return "reaches no area";
    return result.calledHandler ? "handler returned " + std::to_string(result.handlerResult)
                                : "area event " + Hex(result.area->eventId);
}

PanelHost* PanelHost::Current() { return currentHost; }

// A module is refused before it joins `gauges_`, so a failed Load leaves the host's list as it
// was. The instance owns the library, and both go when an error returns.
Result<GaugeId> PanelHost::Load(const std::string& path) {
    Result<DynamicLibrary> library = DynamicLibrary::Open(path);
    if (!library) return library.error();
    auto gauge = std::make_unique<GaugeInstance>(path, std::move(library.value()));
    auto fault = [&](const std::string& what) { return Error{path + ": " + what}; };

    gauge->linkage = static_cast<struct Linkage*>(gauge->library.Symbol(kLinkageSymbol));
    gauge->imports = static_cast<struct ImportTable*>(gauge->library.Symbol(kImportTableSymbol));
    if (gauge->linkage == nullptr) return fault("the module exports no 'Linkage'");
    if (gauge->imports == nullptr) return fault("the module exports no 'ImportTable'");
    if (gauge->linkage->moduleId != kModuleId) {
        return fault("Linkage moduleId is " + std::to_string(gauge->linkage->moduleId) + ", expected " +
                     std::to_string(kModuleId));
    }
    if (gauge->imports->panelId != kImportPanelServices) {
        return fault("ImportTable's first entry is " + std::to_string(gauge->imports->panelId) + ", expected " +
                     std::to_string(kImportPanelServices));
    }
    // The descriptor list ends with a null, so exactly one gauge means a set first entry and a
    // null second.
    gauge->descriptor = gauge->linkage->gauges[0];
    if (gauge->descriptor == nullptr || gauge->linkage->gauges[1] != nullptr) {
        return fault("Linkage must list exactly one gauge descriptor");
    }
    const GaugeDescriptor& descriptor = *gauge->descriptor;
    if (descriptor.version != kGaugeVersion) {
        return fault("gauge descriptor version is " + std::to_string(descriptor.version) + ", expected " +
                     std::to_string(kGaugeVersion));
    }
    // The wrappers below call these routines without testing them, so this check has to cover each
    // routine they use.
    if (descriptor.gaugeName == nullptr || descriptor.elementList == nullptr || descriptor.query == nullptr ||
        descriptor.install == nullptr || descriptor.initialize == nullptr || descriptor.update == nullptr ||
        descriptor.generate == nullptr || descriptor.draw == nullptr || descriptor.kill == nullptr) {
        return fault("gauge descriptor lacks its name, element list or a routine");
    }
    Result<std::vector<ElementNode*>> chain = ReadElementChain(descriptor.elementList[0]);
    if (!chain) return fault(chain.message());
    gauge->elements = std::move(chain.value());
    // States run parallel to the elements: index i means the same element in both, and
    // KillElements resets the states without changing their number.
    gauge->states.resize(gauge->elements.size());

    // The table goes in before moduleInit, which may already use it. The gauge joins the list only
    // afterwards, so an element or mouse service called from moduleInit finds no gauge and returns
    // 0.
    gauge->imports->services = &serviceTable;
    if (gauge->linkage->moduleInit != nullptr) gauge->linkage->moduleInit();
    gauges_.push_back(std::move(gauge));
    // The id is the index in `gauges_`. Unload empties a slot without removing it, so other ids
    // keep their meaning.
    return gauges_.size() - 1;
}

// Does nothing for an unknown or already emptied slot, so the destructor can call it for each id.
// The deinit routine is module code and must run before the reset drops the library. The gauge's
// kill routine is not run here; that is left to Kill.
void PanelHost::Unload(GaugeId id) {
    if (id >= gauges_.size() || gauges_[id] == nullptr) return;
    GaugeInstance& gauge = *gauges_[id];
    if (gauge.linkage->moduleDeinit != nullptr) gauge.linkage->moduleDeinit();
    gauges_[id].reset();
}

// Faults are cleared first, so the Status speaks of this call alone; what a click handler left in
// the list is dropped here. Two faults are reported as "path (name): first; second". The routine's
// own return value is not looked at.
Status PanelHost::CheckedCall(GaugeId id, const std::function<void(GaugeInstance&)>& call) {
    if (id >= gauges_.size() || gauges_[id] == nullptr) return Error{"no gauge " + std::to_string(id) + " is loaded"};
    GaugeInstance& gauge = *gauges_[id];
    currentHost = this;
    gauge.faults.clear();
    call(gauge);
    if (gauge.faults.empty()) return Ok();
    std::string message = gauge.name() + ": " + gauge.faults.front();
    for (size_t i = 1; i < gauge.faults.size(); ++i) message += "; " + gauge.faults[i];
    return Error{message};
}

Status PanelHost::Install(GaugeId id) {
    return CheckedCall(id, [](GaugeInstance& gauge) { gauge.descriptor->install(gauge.library.NativeHandle()); });
}
Status PanelHost::Initialize(GaugeId id) {
    return CheckedCall(id, [](GaugeInstance& gauge) { gauge.descriptor->initialize(); });
}
Status PanelHost::Update(GaugeId id) {
    return CheckedCall(id, [](GaugeInstance& gauge) { gauge.descriptor->update(); });
}
Status PanelHost::Draw(GaugeId id) {
    return CheckedCall(id, [](GaugeInstance& gauge) { gauge.descriptor->draw(); });
}
// Both routines share one checked call. Two separate ones would clear the update's faults before
// the draw, and the draw runs here even when the update left some.
Status PanelHost::Frame(GaugeId id) {
    return CheckedCall(id, [](GaugeInstance& gauge) {
        gauge.descriptor->update();
        gauge.descriptor->draw();
    });
}
Status PanelHost::Generate(GaugeId id, uint32_t phase) {
    return CheckedCall(id, [phase](GaugeInstance& gauge) { gauge.descriptor->generate(phase); });
}
Status PanelHost::Kill(GaugeId id) {
    return CheckedCall(id, [](GaugeInstance& gauge) { gauge.descriptor->kill(); });
}
// A failed install ends the start, so initialize does not run on elements that lack their bitmaps.
Status PanelHost::Start(GaugeId id) {
    if (Status installed = Install(id); !installed) return installed;
    return Initialize(id);
}

// There is no tree until the gauge registers its mouse areas, nor after it unregisters them; both
// cases give null.
const MouseNode* PanelHost::AreaAt(GaugeId id, int32_t x, int32_t y) const {
    if (id >= gauges_.size() || gauges_[id] == nullptr || !gauges_[id]->mouse) return nullptr;
    return gauges_[id]->mouse->HitTest(x, y);
}

// An area takes the click only if its event mask shares a bit with `action`; otherwise the result
// is a miss. This path does not go through CheckedCall, so it sets the current host itself before
// module code may run.
ClickResult PanelHost::Click(GaugeId id, int32_t x, int32_t y, uint32_t action) {
    ClickResult result;
    const MouseNode* node = AreaAt(id, x, y);
    if (node == nullptr || (node->record->eventMask & action) == 0) return result;
    currentHost = this;
    result.hit = true;
    result.area = node->record;
    if (node->record->handler != nullptr) {
        // The handlers of these gauges read neither word; the host passes the
        // mouse action and the pixel inside the area, packed x | y << 16.
        const auto inside = static_cast<uint32_t>((x - node->gaugeBox.x) | (y - node->gaugeBox.y) << 16);
        result.calledHandler = true;
        result.handlerResult = node->record->handler(action, inside);
    } else if (node->record->eventId != 0) {
        result.triggeredEvent = true;
        ServeEvent(node->record->eventId, 0);
    }
    return result;
}

// The switch governs the call list only; `events_` is filled whether or not calls are recorded.
void PanelHost::Record(HostService service, uint32_t first, uint32_t second) {
    if (recordCalls_) calls_.push_back(HostCall{service, first, second});
}

// Unloaded slots are null and have to be skipped here and in FindByDescriptor.
GaugeInstance* PanelHost::FindByRoot(const ElementNode* root) {
    for (auto& gauge : gauges_) {
        if (gauge != nullptr && gauge->root() == root) return gauge.get();
    }
    return nullptr;
}

GaugeInstance* PanelHost::FindByDescriptor(const GaugeDescriptor* descriptor) {
    for (auto& gauge : gauges_) {
        if (gauge != nullptr && gauge->descriptor == descriptor) return gauge.get();
    }
    return nullptr;
}

// The call is recorded before the lookup, so one with an unknown root still shows in the list.
// Query, initialize and generate need no work from the host and end with the recording. The result
// is 0 in every case, so faults travel only through the gauge's list.
uint32_t PanelHost::ServeElements(HostService service, ElementNode* root, uintptr_t argument) {
    Record(service, static_cast<uint32_t>(argument));
    GaugeInstance* gauge = FindByRoot(root);
    if (gauge == nullptr) return 0;
    switch (service) {
        case HostService::InstallElements: InstallElements(*gauge); break;
        case HostService::UpdateElements: UpdateElements(*gauge); break;
        case HostService::KillElements: KillElements(*gauge); break;
        case HostService::PlotElements: {
            ++gauge->plots;
            if (plotHook_) {
                // The hook wants an id while the lookup gave a pointer, so the slot is searched
                // for again.
                for (GaugeId id = 0; id < gauges_.size(); ++id) {
                    if (gauges_[id].get() == gauge) plotHook_(id);
                }
            }
            break;
        }
        default: break;
    }
    return 0;
}

// Each id is decoded once and shared by the elements that use it. A failure is not remembered, so
// every element that needs the bad bitmap adds its own fault, with `use` naming the element. The
// caller gets null and can go on to the next.
const IndexedBitmap* PanelHost::LoadBitmap(GaugeInstance& gauge, int32_t id, const std::string& use) {
    if (const IndexedBitmap* loaded = gauge.Bitmap(id)) return loaded;
    Result<std::vector<uint8_t>> bytes = LoadBitmapResource(gauge.library, id);
    if (!bytes) {
        gauge.faults.push_back(bytes.message() + " (" + use + ")");
        return nullptr;
    }
    Result<IndexedBitmap> bitmap = DecodeBitmapResource(bytes->data(), bytes->size());
    if (!bitmap) {
        gauge.faults.push_back("bitmap " + BitmapIdText(id) + ": " + bitmap.message() + " (" + use + ")");
        return nullptr;
    }
    return &gauge.bitmaps.emplace(id, std::move(bitmap.value())).first->second;
}

// Goes through all elements even after a fault, so that one install reports every missing bitmap.
// What it hands the module, image records and text buffers, stays owned by the gauge and must keep
// its address until KillElements.
void PanelHost::InstallElements(GaugeInstance& gauge) {
    for (size_t i = 0; i < gauge.elements.size(); ++i) {
        ElementNode* element = gauge.elements[i];
        // Links each element to the one before it in drawing order, not to its parent in the tree;
        // the root gets null.
        element->previousElement = i == 0 ? nullptr : gauge.elements[i - 1];
        const std::string use = std::string(ElementKindName(element->kind)) + " element " + std::to_string(i);
        switch (element->kind) {
            case kImageElement: {
                auto* image = reinterpret_cast<ImageElement*>(element);
                if (const IndexedBitmap* picture = LoadBitmap(gauge, element->bitmapId, use)) {
                    // Each record is allocated on its own, so the address given to the module
                    // survives growth of the list. The record in turn points to the decoded bitmap
                    // in the gauge's store.
                    gauge.bitmapRecords.push_back(std::make_unique<HostBitmap>(
                        HostBitmap{static_cast<uint32_t>(element->bitmapId), picture->width, picture->height, picture}));
                    image->image = gauge.bitmapRecords.back().get();
                }
                break;
            }
            case kNeedleElement: LoadBitmap(gauge, element->bitmapId, use); break;
            case kIconElement: {
                const auto* icon = reinterpret_cast<const IconElement*>(element);
                // An icon has one bitmap per state: a count of 3 loads states 0, 1 and 2, each
                // reported separately if it fails.
                for (int32_t state = 0; state < static_cast<int32_t>(icon->iconCount); ++state) {
                    LoadBitmap(gauge, IconStateBitmap(element->bitmapId, state), use + " state " + std::to_string(state));
                }
                break;
            }
            case kSlideElement:
            case kSpriteElement:
                LoadBitmap(gauge, element->bitmapId, use);
                // Slides and sprites come with a second bitmap, the mask, whose id is derived from
                // the first.
                LoadBitmap(gauge, MaskBitmap(element->bitmapId), use + " mask");
                break;
            case kTextElement: {
                auto* text = reinterpret_cast<TextElement*>(element);
                std::vector<char>& buffer = gauge.states[i].textBuffer;
                // For charCount 8 the buffer is 8 + 1 + 16 = 25 bytes: the text, its terminator
                // and the guard. Only the first byte is zeroed, which makes the text empty until
                // the first update.
                buffer.assign(text->charCount + 1 + kTextGuardBytes, kTextGuard);
                buffer[0] = '\0';
                text->text = buffer.data();
                break;
            }
            default: break;
        }
    }
    // The root must carry its bitmap: the install routine reads its size next.
    if (reinterpret_cast<ImageElement*>(gauge.root())->image == nullptr && gauge.faults.empty()) {
        gauge.faults.push_back("the root element is not an image with a bitmap");
    }
    // Set even when faults were noted; those reach the caller through the Status.
    gauge.installed = true;
}

// Id 0 marks an unused variable, which keeps its values. Otherwise the old value moves to
// previousValue before the new one is read; the other order would lose it.
void PanelHost::RefreshEmbedded(HostVariable& variable) {
    if (variable.id == 0) return;
    variable.previousValue = variable.value;
    variable.value = variables_.Raw(variable.id);
}

// The refresh comes first so that the callback sees the current value. The callback's result takes
// precedence over the variable's number, and with neither the result is 0.
double PanelHost::Evaluate(ElementCallback callback, HostVariable& variable) {
    RefreshEmbedded(variable);
    if (callback != nullptr) return callback(&variable);
    return variable.id == 0 ? 0.0 : variables_.Number(variable.id);
}

// Computes what each element would show and leaves it in the state of the same index. Values 0, 1
// and 2 hold x, y and angle where an element has them; needles, icons and text use value 0 alone.
void PanelHost::UpdateElements(GaugeInstance& gauge) {
    ++gauge.elementUpdates;
    for (size_t i = 0; i < gauge.elements.size(); ++i) {
        ElementNode* element = gauge.elements[i];
        ElementState& state = gauge.states[i];
        ++state.updates;
        switch (element->kind) {
            case kNeedleElement: {
                auto* needle = reinterpret_cast<NeedleElement*>(element);
                state.values[0] = Evaluate(needle->updateCallback, needle->sourceVariable);
                break;
            }
            case kIconElement: {
                auto* icon = reinterpret_cast<IconElement*>(element);
                state.values[0] = Evaluate(icon->updateCallback, icon->sourceVariable);
                // With four icons the highest state is 3: a value of 5.7 gives 3, 2.9 gives 2 and
                // -1 gives 0. A count of zero keeps the upper bound at 0, as clamp needs bounds in
                // order. NaN is caught first because it would pass through clamp, and its
                // conversion to an integer is undefined.
                const double highest = icon->iconCount > 0 ? icon->iconCount - 1.0 : 0.0;
                const double clamped = std::isnan(state.values[0]) ? 0.0 : std::clamp(state.values[0], 0.0, highest);
                state.iconState = static_cast<int32_t>(clamped);
                break;
            }
            case kSlideElement: {
                auto* slide = reinterpret_cast<SlideElement*>(element);
                state.values[0] = Evaluate(slide->xCallback, slide->xVariable);
                state.values[1] = Evaluate(slide->yCallback, slide->yVariable);
                break;
            }
            case kSpriteElement: {
                auto* sprite = reinterpret_cast<SpriteElement*>(element);
                state.values[0] = Evaluate(sprite->xCallback, sprite->xVariable);
                state.values[1] = Evaluate(sprite->yCallback, sprite->yVariable);
                state.values[2] = Evaluate(sprite->angleCallback, sprite->angleVariable);
                break;
            }
            case kTextElement: {
                auto* text = reinterpret_cast<TextElement*>(element);
                // The callback receives the address of the first variable and can reach the rest
                // of the array from there, so all are refreshed before it runs.
                for (HostVariable& variable : text->sourceVariables) RefreshEmbedded(variable);
                if (text->updateCallback == nullptr || state.textBuffer.empty()) break;
                const size_t capacity = text->charCount + 1;
                // Refilled before every call, so an overrun is reported for the update that made
                // it and not again in later frames.
                std::fill(state.textBuffer.begin() + static_cast<std::ptrdiff_t>(capacity), state.textBuffer.end(),
                          kTextGuard);
                state.values[0] = text->updateCallback(&text->sourceVariables[0]);
                const bool guardIntact = std::all_of(state.textBuffer.begin() + static_cast<std::ptrdiff_t>(capacity),
                                                     state.textBuffer.end(), [](char c) { return c == kTextGuard; });
                // The terminator must lie within the first charCount + 1 bytes; one found later
                // would be in the guard.
                const bool terminated = std::memchr(state.textBuffer.data(), '\0', capacity) != nullptr;
                if (!guardIntact || !terminated) {
                    gauge.faults.push_back("text element " + std::to_string(i) + " wrote past its " +
                                           std::to_string(capacity) + "-byte buffer");
                    // Puts a terminator in the last byte of the text area, so that readers of the
                    // buffer stop before the guard.
                    state.textBuffer[text->charCount] = '\0';
                }
                break;
            }
            default: break;
        }
    }
}

// The module's pointers are set to null before the buffers and records behind them are freed. The
// records go before the bitmaps they point to. The element list stays, so the gauge can be
// installed again.
void PanelHost::KillElements(GaugeInstance& gauge) {
    for (size_t i = 0; i < gauge.elements.size(); ++i) {
        ElementNode* element = gauge.elements[i];
        if (element->kind == kImageElement) reinterpret_cast<ImageElement*>(element)->image = nullptr;
        if (element->kind == kTextElement) reinterpret_cast<TextElement*>(element)->text = nullptr;
        gauge.states[i] = ElementState{};
    }
    gauge.bitmapRecords.clear();
    gauge.bitmaps.clear();
    gauge.installed = false;
}

// Installing only checks that the list can be read; registering also keeps the tree, and only then
// do clicks find areas. A list that fails in either call adds a fault and drops any tree
// registered earlier.
uint32_t PanelHost::ServeMouse(HostService service, MouseArea* list, GaugeDescriptor* descriptor) {
    Record(service);
    GaugeInstance* gauge = FindByDescriptor(descriptor);
    if (gauge == nullptr) return 0;
    switch (service) {
        case HostService::InstallMouseAreas:
        case HostService::RegisterMouseAreas: {
            Result<MouseTree> tree = MouseTree::Read(list);
            if (!tree) {
                gauge->faults.push_back(tree.message());
                gauge->mouse.reset();
            } else if (service == HostService::RegisterMouseAreas) {
                gauge->mouse = std::move(tree.value());
            }
            break;
        }
        case HostService::UnregisterMouseAreas: gauge->mouse.reset(); break;
        default: break;
    }
    return 0;
}

// The event is listed before the hook runs, so a hook that looks at the events already finds this
// one.
uint32_t PanelHost::ServeEvent(uint32_t id, uint32_t parameter) {
    Record(HostService::TriggerEvent, id, parameter);
    events_.push_back(TriggeredEvent{id, parameter});
    if (eventHook_) eventHook_(id, parameter);
    return 0;
}

// A null variable is ignored and not recorded. Both services then refresh the value in the same
// way, the old one moving to previousValue first; initializing differs only in marking the
// variable as bound.
uint32_t PanelHost::ServeVariable(HostService service, HostVariable* variable) {
    if (variable == nullptr) return 0;
    Record(service, variable->id);
    if (service == HostService::InitializeVariable) variable->hostWord1 = 1;  // bound
    variable->previousValue = variable->value;
    variable->value = variables_.Raw(variable->id);
    return 0;
}

// The size is that of the root's bitmap, as the root comes first in the list. Before installing,
// after a kill or when that bitmap failed to load, it is 0 by 0.
frame::Size GaugeSize(const GaugeInstance& gauge) {
    if (!gauge.installed || gauge.elements.empty()) return frame::Size{0, 0};
    const IndexedBitmap* background = gauge.Bitmap(gauge.elements[0]->bitmapId);
    return background == nullptr ? frame::Size{0, 0} : frame::Size{background->width, background->height};
}

}  // namespace host
