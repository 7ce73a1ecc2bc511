/*
 * Makes a unique game folder with mkdtemp, writes data files below its DataRoot and removes the
 * folder recursively when the ScratchGame is destroyed. ChosenFiles reads the named files once at
 * construction and, on each put, rewrites all of them: one with the mended input, the others with
 * the bytes kept.
 */
#include "fuzz/scratch_game.h"

#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <vector>

#include "common/files.h"
#include "fuzz/sct_mend.h"

namespace halvex {

namespace {

namespace fsScratchGame = std::filesystem;

// mkdtemp replaces the XXXXXX in place, so the pattern is copied into a mutable NUL-terminated
// buffer, whose changed text is the folder's path.
std::string makeFolder(const std::string& target) {
  const fsScratchGame::path base = fsScratchGame::is_directory("/dev/shm") ? fsScratchGame::path("/dev/shm") : fsScratchGame::temp_directory_path();
  std::string pattern = (base / ("korvel-fuzz-" + target + "-XXXXXX")).string();
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  if (mkdtemp(name.data()) == nullptr) throw std::runtime_error("Spielordner nicht angelegt: " + pattern);
  return name.data();
}

// An empty file is written without calling fwrite; a failing fclose also counts, since buffered
// bytes are written out there.
bool writeWhole(const std::string& path, const std::uint8_t* data, std::size_t size) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) return false;
  const bool written = size == 0 || std::fwrite(data, 1, size, file) == size;
  return std::fclose(file) == 0 && written;
}

}  // namespace

// folder_ is declared before root_, so it is set by the time root_ is built from it.
ScratchGame::ScratchGame(const std::string& target) : folder_(makeFolder(target)), root_(folder_) {
  kitGame_.folder = folder_;
  fsScratchGame::create_directories(root_.path(""));
}

// The error code keeps remove_all from throwing out of the destructor.
ScratchGame::~ScratchGame() {
  std::error_code ignored;
  fsScratchGame::remove_all(folder_, ignored);
}

// Folders are only created after a first write fails, then the write is tried once more.
void ScratchGame::put(const std::string& relative, const std::uint8_t* data, std::size_t size) const {
  const std::string path = root_.path(relative);
  if (writeWhole(path, data, size)) return;
  fsScratchGame::create_directories(fsScratchGame::path(path).parent_path());
  if (!writeWhole(path, data, size)) throw std::runtime_error("Datei nicht geschrieben: " + path);
}

ChosenFiles::ChosenFiles(const ScratchGame& game, std::span<const std::string_view> names) : game_(game) {
  for (const std::string_view name : names) {
    names_.emplace_back(name);
    kept_.push_back(readFile(game_.root().path(names_.back())));
  }
}

bool ChosenFiles::put(const std::uint8_t* data, std::size_t size) const {
  if (size == 0) return false;
  // Byte 0 picks the file: byte 7 with 3 names chooses file 1.
  const std::size_t chosen = data[0] % names_.size();
  for (std::size_t i = 0; i < names_.size(); ++i) {
    // Every file is rewritten, so the file an earlier input replaced gets its kept bytes back.
    game_.put(names_[i], i == chosen ? mendSct(data + 1, size - 1) : kept_[i]);
  }
  return true;
}

std::vector<CharacterFolder> kitCharacterFolders() {
  std::vector<CharacterFolder> folders(3);
  folders[0].name = "golem";
  folders[1].name = "held";
  folders[2].name = "wache";
  return folders;
}

}  // namespace halvex
