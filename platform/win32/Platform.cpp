// The platform seam on Windows: the real system calls.
#include <windows.h>

#include "platform/Platform.h"

namespace platform {

WindowHandle ActiveWindow() { return GetActiveWindow(); }

WindowHandle FindTopLevelWindow(const char* className) { return FindWindowExA(nullptr, nullptr, className, nullptr); }

int32_t ShowMessageBox(WindowHandle owner, const char* text, const char* caption, uint32_t style) {
    return MessageBoxA(static_cast<HWND>(owner), text, caption, style);
}

MemoryHandle GlobalAllocate(uint32_t flags, size_t bytes) { return GlobalAlloc(flags, bytes); }
void* GlobalLockBlock(MemoryHandle block) { return GlobalLock(block); }
MemoryHandle GlobalHandleOf(const void* address) { return GlobalHandle(address); }
void GlobalUnlockBlock(MemoryHandle block) { GlobalUnlock(block); }
void GlobalFreeBlock(MemoryHandle block) { GlobalFree(block); }

SharedMappingHandle CreateSharedMapping(const char* name, uint32_t bytes) {
    return CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, bytes, name);
}

SharedMappingHandle OpenSharedMapping(const char* name) { return OpenFileMappingA(FILE_MAP_ALL_ACCESS, FALSE, name); }

SharedView MapSharedView(SharedMappingHandle mapping) {
    if (mapping == nullptr) return {nullptr, 0};
    void* address = MapViewOfFile(mapping, FILE_MAP_ALL_ACCESS, 0, 0, 0);
    if (address == nullptr) return {nullptr, 0};
    // The block may have been created smaller by another gauge; the view's
    // committed region tells how far it reaches.
    MEMORY_BASIC_INFORMATION region{};
    const size_t bytes = VirtualQuery(address, &region, sizeof region) != 0 ? region.RegionSize : 0;
    return {static_cast<uint8_t*>(address), bytes};
}

void FlushSharedView(void* address, size_t bytes) { FlushViewOfFile(address, bytes); }
void UnmapSharedView(void* address) { UnmapViewOfFile(address); }
void CloseSharedMapping(SharedMappingHandle mapping) { CloseHandle(mapping); }

}  // namespace platform

namespace platform {

FileHandle OpenFileForReading(const char* path) {
    if (path == nullptr) return nullptr;
    HANDLE file = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    return file == INVALID_HANDLE_VALUE ? nullptr : file;
}

uint64_t FileSizeBytes(FileHandle file) {
    DWORD high = 0;
    SetLastError(NO_ERROR);
    const DWORD low = GetFileSize(file, &high);
    // All ones is also a valid low half: only the error code tells.
    if (low == INVALID_FILE_SIZE && GetLastError() != NO_ERROR) return 0;
    return (static_cast<uint64_t>(high) << 32) | low;
}

int64_t ReadFileAt(FileHandle file, uint64_t offset, void* destination, size_t bytes) {
    // The position is set first and the read is a plain one: Windows 95, 98
    // and ME take no position in an OVERLAPPED for a file handle.
    LONG high = static_cast<LONG>(offset >> 32);
    SetLastError(NO_ERROR);
    if (SetFilePointer(file, static_cast<LONG>(offset & 0xFFFFFFFFu), &high, FILE_BEGIN) == INVALID_SET_FILE_POINTER &&
        GetLastError() != NO_ERROR) {
        return -1;
    }
    // ReadFile takes at most 4 GiB less one byte per call.
    auto* out = static_cast<uint8_t*>(destination);
    size_t done = 0;
    while (done < bytes) {
        const size_t left = bytes - done;
        const DWORD request = left > 0x7FFFFFFFu ? 0x7FFFFFFFu : static_cast<DWORD>(left);
        DWORD got = 0;
        if (!ReadFile(file, out + done, request, &got, nullptr)) return -1;
        if (got == 0) break;
        done += got;
    }
    return static_cast<int64_t>(done);
}

void CloseFile(FileHandle file) {
    if (file != nullptr) CloseHandle(file);
}

}  // namespace platform
