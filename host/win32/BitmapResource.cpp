/*
 * Copies a module's bitmap resource, found by its integer id, into a vector, or returns an error
 * naming the id.
 */
#include <windows.h>

#include "host/Bitmap.h"

namespace host {

Result<std::vector<uint8_t>> LoadBitmapResource(const DynamicLibrary& module, int32_t id) {
    auto* handle = static_cast<HMODULE>(module.NativeHandle());
    HRSRC resource = FindResourceA(handle, MAKEINTRESOURCEA(id), MAKEINTRESOURCEA(2) /* RT_BITMAP */);
    if (resource == nullptr) return Error{"bitmap " + BitmapIdText(id) + " is missing"};
    HGLOBAL loaded = LoadResource(handle, resource);
    const auto* bytes = static_cast<const uint8_t*>(loaded != nullptr ? LockResource(loaded) : nullptr);
    if (bytes == nullptr) return Error{"bitmap " + BitmapIdText(id) + " cannot be loaded"};
    // The resource's memory belongs to the module, so the copy stays valid after the library is
    // unloaded.
    return std::vector<uint8_t>(bytes, bytes + SizeofResource(handle, resource));
}

}  // namespace host
