/*
 * Checks that the assembler, given each golden's source text, reproduces that golden's hand-typed
 * file byte for byte, in one parameterised test per golden named after it.
 */
#include "tests/kit/sct_golden.h"

#include <gtest/gtest.h>

#include <ostream>

#include "tests/kit/sct_assembler.h"

namespace kit {
// gtest finds this printer by argument-dependent lookup, so a failing parameter prints as its
// name.
void PrintTo(const SctGolden& golden, std::ostream* out) { *out << golden.name; }
}  // namespace kit

namespace {

class SctGoldenTest : public testing::TestWithParam<kit::SctGolden> {};

TEST_P(SctGoldenTest, AssemblerReproducesTheHandTypedFile) {
  const kit::SctGolden& golden = GetParam();
  EXPECT_EQ(kit::sctBytes(golden.source), golden.file);
}

INSTANTIATE_TEST_SUITE_P(Files, SctGoldenTest, testing::ValuesIn(kit::sctGoldens()),
                         [](const testing::TestParamInfo<kit::SctGolden>& info) { return info.param.name; });

}  // namespace
