#pragma once
// One running room animation of the scene: its film, mapped once, the
// decoder over it and the number of frames decoded so far.

#include <cstdint>
#include <memory>
#include <string>

#include "common/mapped_file.h"
#include "engine/film/film_frame_decoder.h"

namespace halvex::game {

struct RoomAnimationPlayer {
  std::unique_ptr<MappedFile> file;
  std::unique_ptr<FilmFrameDecoder> decoder;  // over file's bytes; null until the film opened
  std::int64_t shownFrame = 0;

  // Decodes frame after frame until `wanted` frames are decoded; true when
  // the picture is to be painted: after new frames, and before any frame
  // was decoded. A frame past the end or one that throws (its message in
  // error) stops the decoding; the picture is then painted only when this
  // call decoded a frame or none was ever decoded.
  bool advanceTo(std::int64_t wanted, bool loop, std::string& error);
};

}  // namespace halvex::game
