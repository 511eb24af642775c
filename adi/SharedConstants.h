#pragma once
// The ADI's copy of the panel's shared constants block (frame/SharedBlock.h)
// and the operations on the block over the platform's named shared memory.
#include <cstdint>

#include "adi/SharedConstantsText.h"
#include "frame/SharedBlock.h"
#include "platform/Platform.h"

namespace adi {

struct SharedConstants {
    frame::SharedValues values;         // [0] is the decision height in feet
    frame::SharedTexts texts;           // never set by the ADI
    platform::SharedMappingHandle mapping;
    platform::SharedView view;          // the whole block, and how far it reaches
};

enum SharedConstantsOperation : uint32_t {
    kSharedCreateAndPublish = 0,  // create the block, map it, write the copy
    kSharedOpen = 1,              // attach to a block another gauge created
    kSharedRead = 2,              // map if need be, read values[0] to [33]
    kSharedWrite = 3,             // write the copy into the mapped block
    kSharedUnmap = 4,
    kSharedClose = 5,
};

// Runs one operation on `constants`; codes above 5 do nothing. Returns true
// when the operation reached the block. When the block cannot be created,
// opened or mapped, the writes and reads are skipped and the values stay as
// they were, so the caller can keep what it had.
bool AccessSharedConstants(SharedConstants& constants, uint32_t operation);

}  // namespace adi
