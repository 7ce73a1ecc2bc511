#pragma once
// What a room animation needs of a film: the next frame on request, its
// palette and its picture as the film shows it. The Smacker decoder is one;
// tests script their own.

#include "engine/core/indexed_image.h"
#include "engine/formats/palette.h"

namespace halvex {

class FilmFrameDecoder {
 public:
  virtual ~FilmFrameDecoder() = default;

  // Decodes the next frame; with loop the film starts again after its last
  // frame. False, changing nothing, after the last frame without loop.
  // Broken frames throw.
  virtual bool nextFrame(bool loop) = 0;
  // The colours of the current frame, 8 bits a component.
  virtual const Palette& palette() const = 0;
  // The current picture as the film shows it: rows doubled for films of
  // doubled height.
  virtual IndexedImage shownImage() const = 0;
};

}  // namespace halvex
