#pragma once
// The script VM whose call a GameApi is answering, as the script functions
// see it. The VM implements this and puts itself into NullApi::currentVm
// around each call it makes.

namespace halvex {

struct GameVariables;

class ScriptCaller {
 public:
  // The game-variable set the calling VM runs with (its script clock is
  // global 91); may be null.
  virtual const GameVariables* scriptVariables() const = 0;

 protected:
  ~ScriptCaller() = default;
};

}  // namespace halvex
