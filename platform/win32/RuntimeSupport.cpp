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

// The start-up code applies the runtime's pseudo-relocations, with which the
// linker lets code reach a DLL's data without an import declaration. The
// modules are linked with --disable-runtime-pseudo-reloc (and without
// auto-import), so the linker refuses any such reference and the list it
// would leave is always empty: there is nothing to apply. The runtime's own
// relocator, and the section lookup it brings, are built for a newer
// processor than the Pentium (a cmov each) and import calls for messages
// the module could never print.
extern "C" void _pei386_runtime_relocator() {}
