/*
 * The constructors load the file into the private VM and preset two globals. They then run at most
 * the first two scripts, counting each run and noting any run that aborts. global and wordList
 * read the results afterwards without running anything.
 */
#include "engine/script/script_data_image.h"

#include <limits>
#include <utility>

#include "engine/script/engine_globals.h"

namespace halvex {

ScriptDataImage::ScriptDataImage(const DataRoot& dataRoot, std::string name)
    : ScriptDataImage(name, readFile(dataRoot.path(name))) {}

ScriptDataImage::ScriptDataImage(std::string name, ByteBuffer bytes)
    : name_(std::move(name)), bytes_(std::move(bytes)), file_(loadSct(viewOf(bytes_))), vm_(api_, variables_) {
  vm_.load(file_, name_, "");
  // Both globals are set after load and before the first script runs.
  variables_.globals[kGlobalScriptObject] = kDataImageScriptObject;
  variables_.globals[kGlobalSelectedWeapon] = static_cast<std::int32_t>(kDataImageSelectedWeapon);
  // A file with one script runs only script 0; a file with none runs nothing.
  const std::size_t scripts = file_.scripts.size() < 2 ? file_.scripts.size() : 2;
  for (std::uint32_t n = 0; n < scripts; ++n) {
    ++runCount_;
    if (vm_.runScript(n) == kRunAborted) aborted_ = true;
  }
}

std::int32_t ScriptDataImage::global(std::string_view name) const {
  const int index = engineGlobalIndex(name);
  return index < 0 ? 0 : variables_.globals[static_cast<std::size_t>(index)];
}

std::vector<std::int32_t> ScriptDataImage::wordList(std::int32_t address, std::int32_t terminator,
                                                    std::uint32_t maximum) {
  std::vector<std::int32_t> words;
  for (std::int64_t position = address; words.size() < maximum; position += 4) {
    // The walk stops before a position past the 32-bit range, so an address near the top never
    // wraps around.
    if (position > std::numeric_limits<std::int32_t>::max()) break;
    const auto at = static_cast<std::int32_t>(position);
    if (!vm_.isDataAddress(at)) break;
    const std::int32_t word = vm_.wordAt(at, 0);
    // The terminator itself is left out of the list.
    if (word == terminator) break;
    words.push_back(word);
  }
  return words;
}

}  // namespace halvex
