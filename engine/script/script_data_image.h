#pragma once
// A data script run once, in isolation, so that a loader can read the tables
// its first two scripts build: the file is loaded into a private ScriptVm
// with a private NullApi and GameVariables set, scripts 0 and 1 run, and the
// globals and data memory stay readable until the image is destroyed.
//
// The members are declared in the order they are built, so destruction
// releases them the other way round: the VM first, then the variables, the
// api, the parsed file, the bytes and the name.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/files.h"
#include "engine/core/data_root.h"
#include "engine/core/word_float.h"
#include "engine/script/game_variables.h"
#include "engine/script/null_api.h"
#include "engine/script/script_vm.h"
#include "engine/script/sct_file.h"

namespace halvex {

// What an image sets before it runs anything.
inline constexpr std::int32_t kDataImageScriptObject = 0xC00001;
inline constexpr std::uint32_t kDataImageSelectedWeapon = 0x80000010u;

class ScriptDataImage {
 public:
  // Reads the data file name (relative to the data folder) and runs it;
  // read and parse errors propagate.
  ScriptDataImage(const DataRoot& dataRoot, std::string name);
  // The same from the file's bytes, for tools and fuzz targets.
  ScriptDataImage(std::string name, ByteBuffer bytes);
  ~ScriptDataImage() = default;
  // The VM points at the api, the variables and the file held here.
  ScriptDataImage(const ScriptDataImage&) = delete;
  ScriptDataImage& operator=(const ScriptDataImage&) = delete;

  // The engine global of that name, 0 when no global has it.
  std::int32_t global(std::string_view name) const;

  // The words from a data address on, as long as each position is still a
  // data address, stopping before a word equal to terminator and after
  // maximum words. Empty when address is no data address or maximum is 0.
  std::vector<std::int32_t> wordList(std::int32_t address, std::int32_t terminator, std::uint32_t maximum);

  const std::string& name() const { return name_; }
  const ByteBuffer& bytes() const { return bytes_; }
  const SctFile& file() const { return file_; }
  const NullApi& api() const { return api_; }
  const GameVariables& variables() const { return variables_; }
  // Loaders read the data memory through the VM (wordAt counts a read
  // outside the data, so it is not const).
  ScriptVm& vm() { return vm_; }
  const ScriptVm& vm() const { return vm_; }
  // Scripts run (at most 2), and whether any run hit the step limit.
  std::uint32_t runCount() const { return runCount_; }
  bool aborted() const { return aborted_; }

 private:
  std::string name_;
  ByteBuffer bytes_;
  SctFile file_;
  NullApi api_;
  GameVariables variables_;
  ScriptVm vm_;
  std::uint32_t runCount_ = 0;
  bool aborted_ = false;
};

}  // namespace halvex
