// What C++ code of the module asks of a runtime, given without one:
// operator new and delete on the process's heap, and `std::nothrow`.
//
// The gauges allocate with `new (std::nothrow)` only, so the throwing
// operator new is left out: code that used it would not link.
#include <windows.h>

#include <new>

namespace {

void* Allocate(std::size_t bytes) { return HeapAlloc(GetProcessHeap(), 0, bytes == 0 ? 1 : bytes); }

// Windows 95 leaves HeapFree of a null pointer undefined; deleting null does nothing.
void Free(void* block) {
    if (block != nullptr) HeapFree(GetProcessHeap(), 0, block);
}

}  // namespace

// Defined here because the C++ library that would define it is not linked.
const std::nothrow_t std::nothrow{};

void* operator new(std::size_t bytes, const std::nothrow_t&) noexcept { return Allocate(bytes); }
void* operator new[](std::size_t bytes, const std::nothrow_t&) noexcept { return Allocate(bytes); }
void operator delete(void* block) noexcept { Free(block); }
void operator delete[](void* block) noexcept { Free(block); }
void operator delete(void* block, std::size_t) noexcept { Free(block); }
void operator delete[](void* block, std::size_t) noexcept { Free(block); }
