/*
 * Holds a Windows module handle from LoadLibraryA until FreeLibrary, a null handle meaning that
 * nothing is owned. Open passes the handle to a new object, a move hands it on and leaves the
 * source empty, and the destructor releases what is still held. Addresses from Symbol are good
 * only while the module stays loaded.
 */
#include "host/DynamicLibrary.h"

#include <windows.h>

namespace host {

namespace {

// The system's own words for a LoadLibrary error, where it has them.
std::string ErrorText(DWORD error) {
    char text[256] = {};
    const DWORD length = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error, 0,
                                        text, sizeof text, nullptr);
    // FormatMessageA returns 0 when it has no text, so words is then empty and only the number is
    // reported.
    std::string words(text, length);
    while (!words.empty() && (words.back() == '\n' || words.back() == '\r' || words.back() == ' ')) words.pop_back();
    return "LoadLibrary error " + std::to_string(error) + (words.empty() ? "" : " (" + words + ")");
}

}  // namespace

Result<DynamicLibrary> DynamicLibrary::Open(const std::string& path) {
    HMODULE handle = LoadLibraryA(path.c_str());
    if (handle == nullptr) return Error{"cannot load module " + path + ": " + ErrorText(GetLastError())};
    return DynamicLibrary(handle);
}

DynamicLibrary::DynamicLibrary(DynamicLibrary&& other) noexcept : handle_(other.handle_) { other.handle_ = nullptr; }

DynamicLibrary& DynamicLibrary::operator=(DynamicLibrary&& other) noexcept {
    // Without this test a self-move would free the module and then lose its handle.
    if (this != &other) {
        if (handle_ != nullptr) FreeLibrary(static_cast<HMODULE>(handle_));
        handle_ = other.handle_;
        other.handle_ = nullptr;
    }
    return *this;
}

DynamicLibrary::~DynamicLibrary() {
    if (handle_ != nullptr) FreeLibrary(static_cast<HMODULE>(handle_));
}

void* DynamicLibrary::Symbol(const char* name) const {
    if (handle_ == nullptr) return nullptr;
    return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(handle_), name));
}

}  // namespace host
