#pragma once
// What the gauges take from the operating system, and nothing more. The
// Windows build implements these with the real system calls (platform/win32),
// the Linux build with our own shared library (platform/posix) that the host
// configures. Gauge code includes this header, never a system header.
#include <cstddef>
#include <cstdint>

namespace platform {

using WindowHandle = void*;

// Window lookup.
WindowHandle ActiveWindow();                            // GetActiveWindow
WindowHandle FindTopLevelWindow(const char* className);  // FindWindowExA(0, 0, class, 0)

// Modal message boxes.
constexpr uint32_t kMessageBoxOk = 0x0;
constexpr uint32_t kMessageBoxIconError = 0x10;
int32_t ShowMessageBox(WindowHandle owner, const char* text, const char* caption, uint32_t style);

// Global memory blocks. A fixed block's address is also its handle.
using MemoryHandle = void*;
constexpr uint32_t kGlobalFixed = 0x0;
constexpr uint32_t kGlobalZeroInit = 0x40;
MemoryHandle GlobalAllocate(uint32_t flags, size_t bytes);  // null when out of memory
void* GlobalLockBlock(MemoryHandle block);
MemoryHandle GlobalHandleOf(const void* address);
void GlobalUnlockBlock(MemoryHandle block);
void GlobalFreeBlock(MemoryHandle block);

// Named shared memory, reached by every module of every process under the
// same name. Creating a block that exists already attaches to it, and the
// creator's size stays in force.
using SharedMappingHandle = void*;
SharedMappingHandle CreateSharedMapping(const char* name, uint32_t bytes);  // null on failure
SharedMappingHandle OpenSharedMapping(const char* name);                    // null on failure
struct SharedView {
    uint8_t* address;  // null on failure
    size_t bytes;      // how many bytes of the block the view reaches
};
SharedView MapSharedView(SharedMappingHandle mapping);
void FlushSharedView(void* address, size_t bytes);
void UnmapSharedView(void* address);
void CloseSharedMapping(SharedMappingHandle mapping);

// Files opened for reading. Only regular files open; a path given with
// backslashes is opened with the platform's separator.
using FileHandle = void*;
FileHandle OpenFileForReading(const char* path);  // null when it cannot be opened
uint64_t FileSizeBytes(FileHandle file);
// Copies up to `bytes` from `offset`; fewer only at the end of the file.
// -1 when the read fails.
int64_t ReadFileAt(FileHandle file, uint64_t offset, void* destination, size_t bytes);
void CloseFile(FileHandle file);

}  // namespace platform
