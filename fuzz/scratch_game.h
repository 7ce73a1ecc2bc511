#pragma once
// The game folder of a fuzz target whose loader reads through a DataRoot:
// the kit game's files it needs are written once, and each input then
// replaces one data file. It lies on tmpfs (/dev/shm when there is one,
// else the temporary folder), one per process and target, so that targets
// can run side by side, and is removed when the program ends.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/data_root.h"
#include "engine/gamedata/character_folder.h"
#include "tests/kit/game_folder.h"

namespace halvex {

class ScratchGame {
 public:
  // Makes the empty game folder; throws when it cannot.
  explicit ScratchGame(const std::string& target);
  ~ScratchGame();
  ScratchGame(const ScratchGame&) = delete;
  ScratchGame& operator=(const ScratchGame&) = delete;

  const DataRoot& root() const { return root_; }
  // The folder as the kit's writers take it (they write below its folder).
  kit::MinimalGameFolder& kitGame() { return kitGame_; }

  // Writes the data file (relative to the data folder), creating its
  // folders; throws when it cannot.
  void put(const std::string& relative, const std::uint8_t* data, std::size_t size) const;
  void put(const std::string& relative, const std::vector<std::uint8_t>& bytes) const {
    put(relative, bytes.data(), bytes.size());
  }

 private:
  std::string folder_;
  DataRoot root_;
  kit::MinimalGameFolder kitGame_;
};

// Data files of a loader that reads several, of which an input replaces
// one: byte 0 picks the file (value mod count), the rest of the input,
// mended (sct_mend.h), is written there, and every other file gets back the
// bytes it had when the set was made.
class ChosenFiles {
 public:
  ChosenFiles(const ScratchGame& game, std::span<const std::string_view> names);

  // False, with nothing written, for an empty input.
  bool put(const std::uint8_t* data, std::size_t size) const;

 private:
  const ScratchGame& game_;
  std::vector<std::string> names_;
  std::vector<std::vector<std::uint8_t>> kept_;
};

// Records of the kit game's character folders with only their names set:
// what the hero list and the templates are matched to.
std::vector<CharacterFolder> kitCharacterFolders();

}  // namespace halvex
