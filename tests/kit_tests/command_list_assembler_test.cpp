/*
 * Tests the command-list assembler. The first test embeds a list built by commandListData in an
 * assembled data block, then checks the words it produced and the relocation references for its
 * label operands. The second test feeds it malformed lists and compares each exception message
 * exactly.
 */
#include "tests/kit/command_list_assembler.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/kit/sct_assembler.h"

namespace {

using Words = std::vector<std::uint32_t>;

TEST(CommandListAssembler, WritesOpcodesOperandsAndDataAddresses) {
  const kit::SctModule module = kit::assembleSct(
      "data {\n"
      "name: string \"ahem\"\n" +
      kit::commandListData("list", R"(
        WalkTo 1 -2 0x10   # a comment
        PlayAnimation @name 0; Halt
        39 5 @list
      )") +
      "}\n");
  const std::uint32_t list = module.dataLabel("list");
  ASSERT_EQ(list, 2u);  // after "ahem" and its NUL
  Words data(module.data.size() / 4);
  std::memcpy(data.data(), module.data.data(), module.data.size());
  // WalkTo becomes 0 followed by its three operands, where -2 wraps to 0xFFFFFFFE and 0x10 is 16.
  // PlayAnimation becomes 3, with @name as that label's word index. Halt (8) takes no operands,
  // and ';' lets it share a line. A bare number such as 39 is written as given.
  EXPECT_EQ(Words(data.begin() + list, data.end()),
            (Words{0, 1, 0xFFFFFFFEu, 16, 3, module.dataLabel("name"), 0, 8, 39, 5, list}));
  // The two label operands are data references: the VM turns them into
  // data addresses.
  EXPECT_EQ(module.references, (Words{kit::kSctDataReference | (list + 5), kit::kSctDataReference | (list + 10)}));
}

TEST(CommandListAssembler, RefusesWhatItCannotWrite) {
  const struct {
    const char* text;
    const char* message;
  } cases[] = {
      {"Wait", "kit: command list line 1: Wait takes 1 operands"},
      {"Halt\nPlayAnimation @a", "kit: command list line 2: PlayAnimation takes 2 operands"},
      {"Fly 1 2 3", "kit: command list line 1: unknown opcode Fly"},
      {"Wait x", "kit: command list line 1: 'x' is neither a number nor @label"},
      {"# nothing", "kit: command list list is empty"},
  };
  for (const auto& c : cases) {
    try {
      kit::commandListData("list", c.text);
      // Reached only when commandListData accepted the text, which for these cases is a failure.
      ADD_FAILURE() << c.text;
    } catch (const std::invalid_argument& e) {
      EXPECT_EQ(std::string(e.what()), c.message);
    }
  }
}

}  // namespace
