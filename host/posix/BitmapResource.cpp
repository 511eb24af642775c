/*
 * Looks a bitmap up by id in the resource table the module exports, taking the first entry that
 * matches.
 */
#include "host/Bitmap.h"
#include "platform/posix/EmbeddedResources.h"

namespace host {

Result<std::vector<uint8_t>> LoadBitmapResource(const DynamicLibrary& module, int32_t id) {
    const auto* table = static_cast<const EmbeddedResourceTable*>(module.Symbol(kEmbeddedResourcesSymbol));
    if (table == nullptr) return Error{"module has no resource table"};
    for (uint32_t i = 0; i < table->count; ++i) {
        const EmbeddedResource& entry = table->entries[i];
        // The bytes are copied into the vector, so the result does not point into the module's
        // table.
        if (entry.id == static_cast<uint32_t>(id)) return std::vector<uint8_t>(entry.data, entry.data + entry.bytes);
    }
    return Error{"bitmap " + BitmapIdText(id) + " is missing"};
}

}  // namespace host
