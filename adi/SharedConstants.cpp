/*
 * Carries out the numbered operations on the named shared block. A block is created or opened,
 * mapped, read or written, then unmapped and closed. The handle and view in SharedConstants record
 * how far this has got: a null view or mapping makes the helpers that depend on it return false.
 */
#include "adi/SharedConstants.h"

namespace adi {
namespace {

using frame::kSharedBlockBytes;

bool MapView(SharedConstants& constants) {
    // Keeps an existing view, so repeated reads map once; after a failure the next read tries
    // again.
    if (constants.view.address == nullptr) constants.view = platform::MapSharedView(constants.mapping);
    return constants.view.address != nullptr;
}

bool WriteText(SharedConstants& constants) {
    // Unlike ReadText, this doesn't map the block itself.
    if (constants.view.address == nullptr) return false;
    // The block's own size bounds the text even where the view reaches further.
    const size_t capacity = constants.view.bytes < kSharedBlockBytes ? constants.view.bytes : kSharedBlockBytes;
    const size_t length = frame::FormatSharedText(constants.values, constants.texts,
                                                  reinterpret_cast<char*>(constants.view.address), capacity);
    platform::FlushSharedView(constants.view.address, length);
    return true;
}

bool ReadText(SharedConstants& constants) {
    if (!MapView(constants)) return false;
    ReadSharedValues(constants.view.address, constants.view.bytes, constants.values);
    return true;
}

bool Unmap(SharedConstants& constants) {
    if (constants.view.address == nullptr) return false;
    platform::UnmapSharedView(constants.view.address);
    // Clearing the view stops later writes, though a read before Close would map the block again.
    constants.view = {nullptr, 0};
    return true;
}

bool Close(SharedConstants& constants) {
    if (constants.mapping == nullptr) return false;
    platform::CloseSharedMapping(constants.mapping);
    constants.mapping = nullptr;
    return true;
}

}  // namespace

bool AccessSharedConstants(SharedConstants& constants, uint32_t operation) {
    switch (operation) {
        case kSharedCreateAndPublish:
            constants.mapping = platform::CreateSharedMapping(frame::kSharedBlockName, kSharedBlockBytes);
            return MapView(constants) && WriteText(constants);
        case kSharedOpen:
            // Opening doesn't map; the first read does, and until then a write returns false.
            constants.mapping = platform::OpenSharedMapping(frame::kSharedBlockName);
            return constants.mapping != nullptr;
        case kSharedRead: return ReadText(constants);
        case kSharedWrite: return WriteText(constants);
        case kSharedUnmap: return Unmap(constants);
        case kSharedClose: return Close(constants);
        default: return false;
    }
}

}  // namespace adi
