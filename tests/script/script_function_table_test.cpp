/*
 * Checks the script function table. Each number below kScriptFunctionCount has a row, and
 * scriptFunctionInfo returns null from 313 up. The tests fix each column's totals, the naming
 * rules for named and unnamed rows, and the exact name-to-number lookup. On x86 builds, GameApi's
 * virtual slots are read from member pointers under the Itanium layout. They must run category by
 * category, then by rising number.
 */
#include "engine/script/script_function_table.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <map>
#include <string>

#include "engine/script/game_api.h"

namespace halvex {
namespace {

// Tallies one column over every row. The column is a plain function pointer, which the
// capture-less lambdas below convert to.
std::map<std::uint32_t, int> countBy(std::uint32_t (*column)(const ScriptFunctionInfo&)) {
  std::map<std::uint32_t, int> counts;
  for (std::uint32_t n = 0; n < kScriptFunctionCount; ++n) ++counts[column(*scriptFunctionInfo(n))];
  return counts;
}

TEST(ScriptFunctionTable, TotalsOfItsColumns) {
  for (std::uint32_t n = 0; n < kScriptFunctionCount; ++n) {
    ASSERT_NE(scriptFunctionInfo(n), nullptr);
    EXPECT_EQ(scriptFunctionInfo(n)->number, n);
    EXPECT_EQ(scriptFunctionInfo(n)->pad, 0);
  }
  EXPECT_EQ(scriptFunctionInfo(313), nullptr);
  EXPECT_EQ(scriptFunctionInfo(0xFFFFFFFF), nullptr);

  // Each map adds up to 313: 94 + 187 + 32 by knowledge, and likewise for the other two columns.
  // An argument count of 255 marks any count and occurs 32 times, once for each unnamed any-count
  // row.
  EXPECT_EQ(countBy([](const ScriptFunctionInfo& row) { return row.knowledge; }),
            (std::map<std::uint32_t, int>{{kFunctionNamed, 94}, {kFunctionUnnamedFixed, 187}, {kFunctionUnnamedAny, 32}}));
  EXPECT_EQ(countBy([](const ScriptFunctionInfo& row) { return std::uint32_t{row.argumentCount}; }),
            (std::map<std::uint32_t, int>{{0, 40}, {1, 105}, {2, 89}, {3, 19}, {4, 28}, {255, 32}}));
  EXPECT_EQ(countBy([](const ScriptFunctionInfo& row) { return row.category; }),
            (std::map<std::uint32_t, int>{{0, 115}, {1, 22}, {2, 14}, {3, 27}, {4, 13}, {5, 3}, {6, 6}, {7, 113}}));
}

TEST(ScriptFunctionTable, NamesParametersAndSignatures) {
  // Unnamed functions are fn_<number> without a signature and declare 255
  // parameters; named ones declare their argument count but for three.
  std::map<std::uint32_t, int> declaredExceptions;
  for (std::uint32_t n = 0; n < kScriptFunctionCount; ++n) {
    const ScriptFunctionInfo& row = *scriptFunctionInfo(n);
    SCOPED_TRACE(row.name);
    if (row.knowledge == kFunctionNamed) {
      EXPECT_NE(std::string(row.name), "fn_" + std::to_string(n));
      EXPECT_NE(row.argumentCount, 255);
      // Records named rows whose declared parameter count differs from their argument count. Row
      // 35, for example, declares 2 but takes 3.
      if (row.declaredParameters != row.argumentCount) declaredExceptions[n] = row.declaredParameters;
    } else {
      EXPECT_EQ(std::string(row.name), "fn_" + std::to_string(n));
      EXPECT_EQ(row.declaredParameters, 255);
      EXPECT_STREQ(row.signature, "");
      EXPECT_EQ(row.knowledge == kFunctionUnnamedAny, row.argumentCount == 255);
    }
  }
  EXPECT_EQ(declaredExceptions, (std::map<std::uint32_t, int>{{35, 2}, {79, 1}, {304, 2}}));
  EXPECT_STREQ(scriptFunctionInfo(35)->name, "char_approach_char_pos");
  EXPECT_EQ(scriptFunctionInfo(35)->argumentCount, 3);
  EXPECT_STREQ(scriptFunctionInfo(79)->signature, "(int init_state)");
  EXPECT_STREQ(scriptFunctionInfo(304)->signature,
               "(var char_ptr) - to unfollow vemur or (var char1_ptr, var char2_ptr)");

  const ScriptFunctionInfo& random = *scriptFunctionInfo(211);
  EXPECT_STREQ(random.name, "randomize_int");
  EXPECT_EQ(random.argumentCount, 2);
  EXPECT_EQ(random.returnsValue, 1);
  EXPECT_EQ(random.category, 7u);
  EXPECT_STREQ(random.signature, "(int from, int to)");
  EXPECT_STREQ(scriptFunctionInfo(147)->signature,
               "(var pos_ptr, string char_string_id, int face_direction_radius_counter_clockwise, int init_state)");
  EXPECT_EQ(scriptFunctionInfo(0)->returnsValue, 0);
  EXPECT_EQ(scriptFunctionInfo(299)->returnsValue, 1);
}

TEST(ScriptFunctionTable, NameLeadsToNumber) {
  for (std::uint32_t n = 0; n < kScriptFunctionCount; ++n) {
    // Every row's name maps back to its own number.
    EXPECT_EQ(scriptFunctionNumber(scriptFunctionInfo(n)->name), static_cast<int>(n));
  }
  // Matching is exact and case-sensitive: a trailing space, a different case or a prefix finds
  // nothing. The string "fn_313" fails because no row carries that number.
  for (const char* unknown : {"", "fn_313", "FN_0", "Create_char", "create_char ", "create"}) {
    EXPECT_EQ(scriptFunctionNumber(unknown), -1) << unknown;
  }
  // ScriptFn constants equal the row numbers.
  EXPECT_EQ(ScriptFn::get_vemur_char, 112u);
}

#if defined(__x86_64__) || defined(__i386__)
// The byte offset of a virtual operation in the vtable, read from its member
// pointer (Itanium ABI: the pointer word holds 1 + offset).
template <class Member>
std::ptrdiff_t vtableOffset(Member member) {
  // Matches the two-word member pointer layout. The static_assert guards the memcpy against any
  // other size.
  struct Representation {
    std::ptrdiff_t pointer;
    std::ptrdiff_t adjustment;
  };
  static_assert(sizeof(Member) == sizeof(Representation));
  Representation representation;
  std::memcpy(&representation, &member, sizeof representation);
  return representation.pointer - 1;
}

TEST(ScriptFunctionTable, GameApiSlotsByCategoryThenNumber) {
  // The destructor comes first (two vtable entries in this ABI, one slot),
  // then callGeneric in slot 1, then the functions.
  const std::ptrdiff_t generic = vtableOffset(&GameApi::callGeneric);
  // callGeneric sits two pointers in, just past the destructor's two entries.
  EXPECT_EQ(generic, static_cast<std::ptrdiff_t>(2 * sizeof(void*)));
  std::map<int, std::uint32_t> numberOfSlot;
// Expands once per function in the .def file, turning each byte offset into a slot counted from
// callGeneric's slot 1.
#define KRV_SCRIPT_FUNCTION(n, name, ...) \
  numberOfSlot[1 + static_cast<int>((vtableOffset(&GameApi::name) - generic) / sizeof(void*))] = n;
#include "engine/script/script_functions.def"
  // There are 313 distinct slots, with the lowest at 2 and the highest at 314. Together these
  // leave no gap and no shared slot.
  ASSERT_EQ(numberOfSlot.size(), kScriptFunctionCount);
  EXPECT_EQ(numberOfSlot.begin()->first, 2);
  EXPECT_EQ(numberOfSlot.rbegin()->first, 314);

  EXPECT_EQ(numberOfSlot[2], ScriptFn::fn_4);
  EXPECT_EQ(numberOfSlot[54], ScriptFn::get_vemur_char);
  EXPECT_EQ(numberOfSlot[202], ScriptFn::fn_0);

  // Each category fills its slot range, its functions in rising number.
  const int firstSlot[] = {2, 117, 139, 153, 180, 193, 196, 202, 315};
  for (std::uint32_t category = 0; category < 8; ++category) {
    SCOPED_TRACE(category);
    std::uint32_t previous = 0;
    for (int slot = firstSlot[category]; slot < firstSlot[category + 1]; ++slot) {
      const ScriptFunctionInfo& row = *scriptFunctionInfo(numberOfSlot[slot]);
      EXPECT_EQ(row.category, category) << row.name;
      // Within a category, row numbers must rise strictly from slot to slot.
      if (slot > firstSlot[category]) {
        EXPECT_GT(row.number, previous) << row.name;
      }
      previous = row.number;
    }
  }
}
#endif

}  // namespace
}  // namespace halvex
