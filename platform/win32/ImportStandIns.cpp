// The stand-ins a Windows host puts into a loaded module's import table, so
// that it can watch what the module does without a sound card or a user: a
// DirectSound whose objects pass every call to the recorder (the Linux
// platform library's audio rules, compiled into the host), and a message box
// that hands its text to the host and answers OK without a window.
#include "platform/win32/ImportStandIns.h"

#include <windows.h>
#include <mmreg.h>
#include <dsound.h>

#include <cstring>
#include <new>
#include <utility>
#include <vector>

#include "platform/Audio.h"

namespace platform {

namespace {

// The watcher lives in a function-local static, built on first use, so it exists whichever of
// SetMessageBoxStandIn and AnswerMessageBox runs first. An empty function means that nobody is
// listening.
MessageBoxStandIn& MessageBoxWatch() {
    static MessageBoxStandIn watch;
    return watch;
}

// Keeps MessageBoxA's parameters and calling convention, because the module calls it through the
// patched import slot as if it were the real one.
int WINAPI AnswerMessageBox(HWND, LPCSTR text, LPCSTR caption, UINT) {
    // A std::string cannot be built from a null pointer, so a null caption or text reaches the
    // watcher as an empty string.
    if (MessageBoxWatch()) MessageBoxWatch()(caption != nullptr ? caption : "", text != nullptr ? text : "");
    return IDOK;
}

// A COM object of the recorder's: no interface but its own, counted
// references, and the recorder's handle released with the last of them.
template <class Object, class Interface, class Handle, uint32_t (*ReleaseHandle)(Handle*)>
class RecordedObject : public Interface {
public:
    // Refuses whatever interface is asked for, IUnknown included, and so adds no reference.
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** object) override {
        *object = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++references_; }
    ULONG STDMETHODCALLTYPE Release() override {
        const ULONG left = --references_;
        // The handle is released first, while the object that holds it still exists. The cast to
        // Object matters because the destructors are not virtual: deleting through this base would
        // skip the derived destructor.
        if (left == 0) {
            ReleaseHandle(handle_);
            delete static_cast<Object*>(this);
        }
        return left;
    }

protected:
    explicit RecordedObject(Handle* handle) : handle_(handle) {}
    ~RecordedObject() = default;
    Handle* handle_;

private:
    // Starts at one for whoever created the object, so a single Release without an AddRef destroys
    // it.
    ULONG references_ = 1;
};

// The module's view of one recorder buffer: it owns the handle and forwards to the matching
// platform function. Queries without one, such as GetVolume, answer DSERR_UNSUPPORTED and leave
// their output unwritten.
class RecordedBuffer final
    : public RecordedObject<RecordedBuffer, IDirectSoundBuffer, platform::AudioBuffer, platform::AudioReleaseBuffer> {
public:
    explicit RecordedBuffer(platform::AudioBuffer* buffer) : RecordedObject(buffer) {}

    HRESULT STDMETHODCALLTYPE GetCaps(LPDSBCAPS caps) override {
        return platform::AudioGetCaps(handle_, reinterpret_cast<platform::AudioBufferCaps*>(caps));
    }
    HRESULT STDMETHODCALLTYPE GetCurrentPosition(LPDWORD, LPDWORD) override { return DSERR_UNSUPPORTED; }
    HRESULT STDMETHODCALLTYPE GetFormat(LPWAVEFORMATEX, DWORD, LPDWORD) override { return DSERR_UNSUPPORTED; }
    HRESULT STDMETHODCALLTYPE GetVolume(LPLONG) override { return DSERR_UNSUPPORTED; }
    HRESULT STDMETHODCALLTYPE GetPan(LPLONG) override { return DSERR_UNSUPPORTED; }
    HRESULT STDMETHODCALLTYPE GetFrequency(LPDWORD) override { return DSERR_UNSUPPORTED; }
    HRESULT STDMETHODCALLTYPE GetStatus(LPDWORD status) override {
        uint32_t value = 0;
        const int32_t result = platform::AudioGetStatus(handle_, &value);
        *status = value;
        return result;
    }
    HRESULT STDMETHODCALLTYPE Initialize(LPDIRECTSOUND, LPCDSBUFFERDESC) override { return DSERR_ALREADYINITIALIZED; }
    HRESULT STDMETHODCALLTYPE Lock(DWORD offset, DWORD bytes, LPVOID* first, LPDWORD firstBytes, LPVOID* second,
                                   LPDWORD secondBytes, DWORD flags) override {
        // DWORD and uint32_t are different types of the same size, so the lengths travel through
        // locals that start at zero. Either length pointer may be null; a null secondBytes is also
        // passed on as null.
        uint32_t firstLength = 0;
        uint32_t secondLength = 0;
        const int32_t result = platform::AudioLockBuffer(handle_, offset, bytes, first, &firstLength, second,
                                                         secondBytes != nullptr ? &secondLength : nullptr, flags);
        if (firstBytes != nullptr) *firstBytes = firstLength;
        if (secondBytes != nullptr) *secondBytes = secondLength;
        return result;
    }
    HRESULT STDMETHODCALLTYPE Play(DWORD reserved, DWORD priority, DWORD flags) override {
        return platform::AudioPlay(handle_, reserved, priority, flags);
    }
    HRESULT STDMETHODCALLTYPE SetCurrentPosition(DWORD position) override {
        return platform::AudioSetCurrentPosition(handle_, position);
    }
    HRESULT STDMETHODCALLTYPE SetFormat(LPCWAVEFORMATEX) override { return DSERR_UNSUPPORTED; }
    HRESULT STDMETHODCALLTYPE SetVolume(LONG volume) override { return platform::AudioSetVolume(handle_, volume); }
    HRESULT STDMETHODCALLTYPE SetPan(LONG pan) override { return platform::AudioSetPan(handle_, pan); }
    HRESULT STDMETHODCALLTYPE SetFrequency(DWORD) override { return DSERR_UNSUPPORTED; }
    HRESULT STDMETHODCALLTYPE Stop() override { return platform::AudioStop(handle_); }
    HRESULT STDMETHODCALLTYPE Unlock(LPVOID first, DWORD firstBytes, LPVOID second, DWORD secondBytes) override {
        return platform::AudioUnlockBuffer(handle_, first, firstBytes, second, secondBytes);
    }
    // Answers success without calling the recorder, so a module that restores its buffer before
    // playing carries on.
    HRESULT STDMETHODCALLTYPE Restore() override { return DS_OK; }

private:
    // Lets Release in the base reach the private destructor. Other code cannot delete the object
    // directly, which leaves its lifetime to the reference count.
    friend RecordedObject;
    ~RecordedBuffer() = default;
};

// The module's view of the recorder's device. CreateRecordedDevice makes it, and it hands out
// RecordedBuffer objects, each owning a recorder handle of its own.
class RecordedDevice final
    : public RecordedObject<RecordedDevice, IDirectSound, platform::AudioDevice, platform::AudioReleaseDevice> {
public:
    explicit RecordedDevice(platform::AudioDevice* device) : RecordedObject(device) {}

    HRESULT STDMETHODCALLTYPE CreateSoundBuffer(LPCDSBUFFERDESC description, LPLPDIRECTSOUNDBUFFER created,
                                               IUnknown*) override {
        *created = nullptr;
        platform::AudioBuffer* buffer = nullptr;
        const int32_t result = platform::AudioCreateBuffer(
            handle_, reinterpret_cast<const platform::AudioBufferDescription*>(description), &buffer);
        // Any result other than zero counts as failure and goes to the module unchanged, with
        // created still null.
        if (result != 0) return result;
        *created = new (std::nothrow) RecordedBuffer(buffer);
        if (*created != nullptr) return DS_OK;
        // No RecordedBuffer exists to own the handle, so it would leak unless released here.
        platform::AudioReleaseBuffer(buffer);
        return DSERR_OUTOFMEMORY;
    }
    HRESULT STDMETHODCALLTYPE GetCaps(LPDSCAPS) override { return DSERR_UNSUPPORTED; }
    HRESULT STDMETHODCALLTYPE DuplicateSoundBuffer(LPDIRECTSOUNDBUFFER, LPLPDIRECTSOUNDBUFFER) override {
        return DSERR_UNSUPPORTED;
    }
    HRESULT STDMETHODCALLTYPE SetCooperativeLevel(HWND window, DWORD level) override {
        return platform::AudioSetCooperativeLevel(handle_, window, level);
    }
    HRESULT STDMETHODCALLTYPE Compact() override { return DS_OK; }
    HRESULT STDMETHODCALLTYPE GetSpeakerConfig(LPDWORD) override { return DSERR_UNSUPPORTED; }
    HRESULT STDMETHODCALLTYPE SetSpeakerConfig(DWORD) override { return DSERR_UNSUPPORTED; }
    HRESULT STDMETHODCALLTYPE Initialize(LPCGUID) override { return DSERR_ALREADYINITIALIZED; }

private:
    friend RecordedObject;
    ~RecordedDevice() = default;
};

// Matches DirectSoundCreate in parameters and calling convention. The GUID is ignored, so the
// module gets the recorder's device whichever one it asks for. The handle passes to the new
// object, or is released here when that object cannot be allocated.
HRESULT WINAPI CreateRecordedDevice(LPCGUID, LPDIRECTSOUND* created, LPUNKNOWN) {
    *created = nullptr;
    platform::AudioDevice* device = nullptr;
    const int32_t result = platform::AudioCreateDevice(&device);
    if (result != 0) return result;
    *created = new (std::nothrow) RecordedDevice(device);
    if (*created != nullptr) return DS_OK;
    platform::AudioReleaseDevice(device);
    return DSERR_OUTOFMEMORY;
}

// An import the trace replaces: found by its name in the module's import
// names, or, for an import by ordinal, by the address the loader bound.
struct Replacement {
    // Serves only the comparison by address; an import that has a name is matched on the name
    // alone.
    const char* library;
    const char* name;
    void* standIn;
};
const Replacement kSoundReplacement{"dsound.dll", "DirectSoundCreate", reinterpret_cast<void*>(&CreateRecordedDevice)};
const Replacement kMessageBoxReplacement{"user32.dll", "MessageBoxA", reinterpret_cast<void*>(&AnswerMessageBox)};

bool Replaces(const Replacement& replacement, const uint8_t* base, const IMAGE_THUNK_DATA32* nameThunk,
              uintptr_t bound) {
    // The top bit of a name thunk marks an import by ordinal: 0x80000010 means ordinal 16, while
    // 0x00002040 is the offset of a name record from the module's base.
    if (nameThunk != nullptr && !IMAGE_SNAP_BY_ORDINAL32(nameThunk->u1.Ordinal)) {
        const auto* byName = reinterpret_cast<const IMAGE_IMPORT_BY_NAME*>(base + nameThunk->u1.AddressOfData);
        return std::strcmp(reinterpret_cast<const char*>(byName->Name), replacement.name) == 0;
    }
    // This finds a library only if it is already loaded. One that is not loaded cannot have
    // supplied the bound address, so null means no match.
    HMODULE library = GetModuleHandleA(replacement.library);
    return library != nullptr && reinterpret_cast<uintptr_t>(GetProcAddress(library, replacement.name)) == bound;
}

Status Patch(uintptr_t* entry, void* standIn) {
    DWORD was = 0;
    // The loader may leave the import table read-only, and writing to it then would fault; the
    // slot's page is made writable just for the store.
    if (!VirtualProtect(entry, sizeof *entry, PAGE_READWRITE, &was)) {
        return Error{"cannot write the module's import table: error " + std::to_string(GetLastError())};
    }
    *entry = reinterpret_cast<uintptr_t>(standIn);
    // VirtualProtect insists on a place for the previous protection, so was is both the value
    // restored and the output.
    VirtualProtect(entry, sizeof *entry, was, &was);
    return Ok();
}

}  // namespace

// Replaces the earlier watcher; an empty function turns the reports off.
void SetMessageBoxStandIn(MessageBoxStandIn watch) { MessageBoxWatch() = std::move(watch); }

// Walks the import descriptors of a loaded 32-bit module and overwrites each slot that matches a
// replacement. Slots are read as the loader left them, so the module must be loaded already.
// Finding no match still counts as success.
Status PointImportsAtStandIns(void* moduleHandle, StandIns which) {
    auto* base = static_cast<uint8_t*>(moduleHandle);
    const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
    const auto* headers = reinterpret_cast<const IMAGE_NT_HEADERS32*>(base + dos->e_lfanew);
    if (dos->e_magic != IMAGE_DOS_SIGNATURE || headers->Signature != IMAGE_NT_SIGNATURE) {
        return Error{"the module's headers are not those of a Windows library"};
    }
    std::vector<const Replacement*> replacements{&kMessageBoxReplacement};
    if (which == StandIns::RecordedSoundAndMessageBox) replacements.push_back(&kSoundReplacement);
    const IMAGE_DATA_DIRECTORY& imports = headers->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    if (imports.VirtualAddress == 0) return Ok();
    // The descriptor array carries no count; an entry with a zero Name ends it.
    for (auto* library = reinterpret_cast<const IMAGE_IMPORT_DESCRIPTOR*>(base + imports.VirtualAddress);
         library->Name != 0; ++library) {
        // FirstThunk lists the addresses the loader bound, OriginalFirstThunk the names they came
        // from, with equal indexes belonging together. Without the second list, only the address
        // can identify an import.
        auto* bound = reinterpret_cast<IMAGE_THUNK_DATA32*>(base + library->FirstThunk);
        const auto* names = library->OriginalFirstThunk != 0
                                ? reinterpret_cast<const IMAGE_THUNK_DATA32*>(base + library->OriginalFirstThunk)
                                : nullptr;
        for (size_t i = 0; bound[i].u1.Function != 0; ++i) {
            for (const Replacement* replacement : replacements) {
                if (!Replaces(*replacement, base, names != nullptr ? &names[i] : nullptr, bound[i].u1.Function)) continue;
                auto* entry = reinterpret_cast<uintptr_t*>(&bound[i].u1.Function);
                if (Status patched = Patch(entry, replacement->standIn); !patched) return patched;
            }
        }
    }
    return Ok();
}

}  // namespace platform
