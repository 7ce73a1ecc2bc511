// The showcase's memory limit: the variable read into bytes, the limit set
// in a child process and read back there, and the note of a build that
// cannot live under a limit.

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/tools/showcase/showcase_memory.h"
#include "platform/memory_limit.h"
#include "tests/kit/scoped_env.h"

namespace halvex {
namespace {

constexpr std::uint64_t kMiB = 1024 * 1024;
constexpr std::uint64_t kLargest = 0xFFFFFFFFu;

TEST(ShowcaseMemoryTest, TheVariableGivesTheLimit) {
  struct Case {
    std::optional<std::string> variable;
    std::optional<std::uint64_t> bytes;
  };
  const std::vector<Case> cases = {
      {std::nullopt, kLargest},
      {"512", 512 * kMiB},
      {"4095", 4095 * kMiB},
      {"0", std::nullopt},
      {"abc", std::nullopt},
      {"4096", kLargest},
      {"-1", kLargest},
      {"99999999999999999999999999", kLargest},  // past int64, read as its largest
      {std::string(31, '1'), kLargest},
      {std::string(40, '0'), kLargest},  // too long to be read: counts as 4096
      {"", kLargest},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.variable.value_or("(nicht gesetzt)"));
    EXPECT_EQ(showcaseMemoryLimit(c.variable), c.bytes);
  }
}

// A child sets the limit and reads it back; it allocates nothing after, as
// a sanitizer build could not.
TEST(ShowcaseMemoryTest, AChildProcessRunsUnderTheLimit) {
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    if (krv::platform::limitProcessMemory(512 * kMiB) != 0) ::_exit(2);
    rlimit limit{};
    if (::getrlimit(RLIMIT_DATA, &limit) != 0) ::_exit(3);
    ::_exit(limit.rlim_cur == 512 * kMiB && limit.rlim_max == 512 * kMiB ? 0 : 4);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST(ShowcaseMemoryTest, ASanitizerBuildOnlyNotesTheLimit) {
  if (krv::platform::kMemoryLimitUsable) GTEST_SKIP() << "only a sanitizer build refuses the limit";
  kit::ScopedEnv env;
  env.set(kShowcaseMemoryVariable, "512");
  rlimit before{};
  ASSERT_EQ(::getrlimit(RLIMIT_DATA, &before), 0);
  testing::internal::CaptureStdout();
  applyShowcaseMemoryLimit();
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "Hinweis: Speichergrenze nicht gesetzt (Fehler 95)\n");
  rlimit after{};
  ASSERT_EQ(::getrlimit(RLIMIT_DATA, &after), 0);
  EXPECT_EQ(after.rlim_cur, before.rlim_cur);
}

}  // namespace
}  // namespace halvex
