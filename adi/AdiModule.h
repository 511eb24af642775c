#pragma once
// The ADI module's state, one set per loaded module, shared by its routines,
// element callbacks and mouse handlers.
#include "adi/AdiSounds.h"
#include "adi/AdiState.h"
#include "adi/Callouts.h"
#include "adi/SharedConstants.h"
#include "platform/Platform.h"

namespace adi {

struct AdiModule {
    AdiState state;
    CalloutLatches callouts;
    SharedConstants sharedConstants;
    platform::WindowHandle soundWindow;
    AdiSoundSet sounds;
};

extern AdiModule adiModule;

void PlayAdiSound(AdiSound sound);

}  // namespace adi
