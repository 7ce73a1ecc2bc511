#pragma once
// The catalogue's record of one character folder below chars/.

#include <cstdint>
#include <string>

namespace halvex {

struct CharacterFolder {
  std::string name;  // folder name, lower case
  // From the handle names of chars/charstat.sct: the handle of the first
  // name that lower-cases to this folder's name (negative while none has),
  // that name as written, its display name, and whether the handle is in
  // the hero list.
  std::int32_t handleId = -1;
  std::string handleName;
  std::string displayName;
  bool isHero = false;
};

}  // namespace halvex
