// The module's entry point, in place of the C runtime's DLL start-up code:
// the module's static constructors run when a process loads it, and the
// functions marked as destructors when it goes. Nothing else needs setting
// up: the module keeps no thread-local data and registers no unwind frames
// (it is built without exceptions). A static object with a destructor
// would register it with atexit, which no module has: it does not link.
#include <windows.h>

// The linker lays each list out as -1, the functions in link order, 0
// (the i386pe linker script's .ctors and .dtors), and names its start.
extern "C" void (*__CTOR_LIST__[])();
extern "C" void (*__DTOR_LIST__[])();

namespace {

// Constructors run last to first, as GCC's own start-up code runs them.
void RunConstructors() {
    size_t count = 0;
    while (__CTOR_LIST__[count + 1] != nullptr) ++count;
    for (size_t i = count; i >= 1; --i) __CTOR_LIST__[i]();
}

void RunDestructors() {
    for (size_t i = 1; __DTOR_LIST__[i] != nullptr; ++i) __DTOR_LIST__[i]();
}

}  // namespace

extern "C" BOOL WINAPI ModuleEntry(HINSTANCE, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH) RunConstructors();
    if (reason == DLL_PROCESS_DETACH) RunDestructors();
    return TRUE;
}
