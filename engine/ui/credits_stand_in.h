#pragma once
// A stand-in for the credits until they are built: they cannot be made, so
// the game flow logs that and returns to the title menu (which ends a
// direct run). The credits replace this file.

#include "engine/core/data_root.h"
#include "engine/render/surface.h"

namespace halvex {

class Credits {
 public:
  // Throws std::runtime_error "Abspann ist noch nicht gebaut".
  explicit Credits(const DataRoot& root);

  // One tick of the scrolling credits.
  void tick() {}
  void draw(Surface& /*surface*/) const {}
  // The last line has scrolled away.
  bool finished() const { return true; }
};

}  // namespace halvex
