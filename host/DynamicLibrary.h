#pragma once
// A loaded module: dlopen on Linux, LoadLibrary on Windows.
#include <string>

#include "base/Result.h"

namespace host {

class DynamicLibrary {
public:
    static Result<DynamicLibrary> Open(const std::string& path);

    DynamicLibrary(DynamicLibrary&& other) noexcept;
    DynamicLibrary& operator=(DynamicLibrary&& other) noexcept;
    DynamicLibrary(const DynamicLibrary&) = delete;
    DynamicLibrary& operator=(const DynamicLibrary&) = delete;
    ~DynamicLibrary();

    // Address of an exported symbol (data or code), or null.
    void* Symbol(const char* name) const;
    // What the host passes to the module's install routine as its resource handle.
    void* NativeHandle() const { return handle_; }

private:
    explicit DynamicLibrary(void* handle) : handle_(handle) {}
    void* handle_ = nullptr;
};

}  // namespace host
