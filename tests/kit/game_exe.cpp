/*
 * Makes 70 000 seeded random bytes beginning with "MZ" and writes them to folder/halvex.exe.
 */
#include "tests/kit/game_exe.h"

#include "tests/kit/pseudo_random.h"
#include "tests/kit/temp_folder.h"

namespace kit {

std::vector<std::uint8_t> gameExeBytes() {
  std::vector<std::uint8_t> bytes = randomBytes(70'000, 0x4D5A);
  bytes[0] = 'M';
  bytes[1] = 'Z';
  return bytes;
}

std::string writeGameExe(const std::string& folder) { return writeFileAt(folder + "/halvex.exe", gameExeBytes()); }

}  // namespace kit
