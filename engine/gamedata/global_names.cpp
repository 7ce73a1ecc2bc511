/*
 * Builds a key-to-text map from the global text file, with each record's string 0 as the key and
 * string 4 as the text.
 */
#include "engine/gamedata/global_names.h"

#include "common/files.h"
#include "engine/formats/eng_text.h"

namespace halvex {

std::map<std::string, std::string> loadGlobalNames(const DataRoot& dataRoot) {
  const ByteBuffer bytes = readFile(dataRoot.path(kGlobalTextFile));
  const EngText text = parseEng(bytes.data(), bytes.size());
  std::map<std::string, std::string> names;
  // emplace never replaces a key that is already present, so the first record with a given key
  // wins.
  for (const EngTextRecord& record : text.records) names.emplace(record.strings[0], record.strings[4]);
  return names;
}

}  // namespace halvex
