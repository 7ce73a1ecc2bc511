#pragma once
// What the title menu and the save and load pages answer to a tick's
// input.

#include <cstdint>
#include <string>

namespace halvex {

struct MainMenuResult {
  std::int32_t action = 0;  // 0 nothing, 1 start, 2 load slot, 3 quit, 4 options changed
  std::int32_t slot = -1;   // with action 2

  bool operator==(const MainMenuResult&) const = default;
};

struct SlotMenuResult {
  std::int32_t kind = 0;   // 0 nothing, 1 back, 2 save, 3 load, 4 delete
  std::int32_t slot = -1;  // with 2, 3 and 4
  std::string name;        // with 2 and 4: the name typed on the page

  bool operator==(const SlotMenuResult&) const = default;
};

}  // namespace halvex
