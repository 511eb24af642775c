// What the plug-in takes from the C++ and C runtimes, cut to what the
// oldest systems it loads on provide (Windows 95 OSR2, 98, ME, NT 4.0).
#include <windows.h>

#include <cstdlib>
#include <new>

// The gauges allocate with `new (std::nothrow)` only. The runtime's own
// nothrow new calls the throwing one and catches its bad_alloc, which links
// the whole exception machinery, and with it thread and locking calls those
// systems lack, into a plug-in that throws nothing.
void* operator new(std::size_t bytes, const std::nothrow_t&) noexcept { return std::malloc(bytes == 0 ? 1 : bytes); }
void* operator new[](std::size_t bytes, const std::nothrow_t&) noexcept { return std::malloc(bytes == 0 ? 1 : bytes); }
void operator delete(void* block) noexcept { std::free(block); }
void operator delete[](void* block) noexcept { std::free(block); }
void operator delete(void* block, std::size_t) noexcept { std::free(block); }
void operator delete[](void* block, std::size_t) noexcept { std::free(block); }

// The plug-in has no thread-local data. Windows before Vista does not set up
// the thread-local storage of a library loaded at run time, so the module
// carries no TLS directory: the startup code finds no TLS callback here and
// the runtime's TLS support stays out of the link.
extern "C" const PIMAGE_TLS_CALLBACK __dyn_tls_init_callback = nullptr;
