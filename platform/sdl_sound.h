#pragma once
// The engine's sound output on SDL2.
//
// The device is SDL's audio output, opened for exactly the buffer's format
// (SDL converts when the hardware wants another). SDL's audio callback
// copies from the buffer at the play cursor and moves the cursor on; the
// write cursor lies beyond it by what SDL takes in one call, the data about
// to be taken. While a range is locked the callback waits, so the engine
// never writes what SDL reads. There is no primary buffer (its creation
// fails), and nothing is ever lost: a device that goes away (unplugged)
// answers with a failure instead, and the engine goes on without sound.
// SDL_AUDIODRIVER chooses the driver as usual (dummy or disk in tests).

#include <memory>

#include "platform/sound_buffer.h"

namespace krv::platform {

std::unique_ptr<SoundBackend> makeSdlSoundBackend();

}  // namespace krv::platform
