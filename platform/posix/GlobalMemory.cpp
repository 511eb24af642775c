// Global memory over the C heap. Blocks are fixed: address and handle agree,
// and locking only hands the address back.
#include <cstdlib>

#include "platform/posix/PlatformControl.h"

namespace platform {
namespace {
unsigned allocationsBeforeFailure = 0;
unsigned failuresLeft = 0;
size_t liveBlocks = 0;
}  // namespace

void FailGlobalAllocations(unsigned skip, unsigned count) {
    allocationsBeforeFailure = skip;
    failuresLeft = count;
}

size_t LiveGlobalBlocks() { return liveBlocks; }

MemoryHandle GlobalAllocate(uint32_t flags, size_t bytes) {
    if (failuresLeft > 0) {
        if (allocationsBeforeFailure == 0) {
            --failuresLeft;
            return nullptr;
        }
        --allocationsBeforeFailure;
    }
    // A zero-byte request still yields a distinct, freeable block.
    const size_t size = bytes == 0 ? 1 : bytes;
    void* block = (flags & kGlobalZeroInit) != 0 ? std::calloc(1, size) : std::malloc(size);
    if (block != nullptr) ++liveBlocks;
    return block;
}

void* GlobalLockBlock(MemoryHandle block) { return block; }
MemoryHandle GlobalHandleOf(const void* address) { return const_cast<void*>(address); }
void GlobalUnlockBlock(MemoryHandle) {}

void GlobalFreeBlock(MemoryHandle block) {
    if (block == nullptr) return;
    std::free(block);
    --liveBlocks;
}

}  // namespace platform
