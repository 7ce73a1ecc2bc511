#include "platform/replacement_file.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/file_replace.h"
#include "tests/kit/hang_guard.h"
#include "tests/kit/messages.h"
#include "tests/kit/temp_folder.h"

namespace krv::platform {
namespace {

// Another run replacing the target, in a child process: it creates its
// temporary file, writes the bytes into it and says the file's name, then
// waits, mid-write, until the test lets it give the file the target's
// place or kills it.
class WriterUnderWay {
 public:
  WriterUnderWay(const std::string& target, const std::string& bytes) {
    int toChild[2];
    int fromChild[2];
    if (::pipe(toChild) != 0 || ::pipe(fromChild) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
      ::close(toChild[1]);
      ::close(fromChild[0]);
      ReplacementFile file(target, 0644);
      const std::string said = file.valid() && file.write(bytes.data(), bytes.size()) ? file.path() : "";
      const bool sent = ::write(fromChild[1], said.data(), said.size()) == static_cast<ssize_t>(said.size());
      ::close(fromChild[1]);
      char go = 0;
      ::_exit(sent && ::read(toChild[0], &go, 1) == 1 && file.commit() ? 0 : 1);
    }
    ::close(toChild[0]);
    ::close(fromChild[1]);
    go_ = toChild[1];
    char buffer[256];
    for (ssize_t n; (n = ::read(fromChild[0], buffer, sizeof buffer)) > 0;) {
      temporary_.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fromChild[0]);
  }
  ~WriterUnderWay() {
    if (go_ >= 0) ::close(go_);
    if (pid_ > 0) ::kill(pid_, SIGKILL);
    reap();
  }
  WriterUnderWay(const WriterUnderWay&) = delete;
  WriterUnderWay& operator=(const WriterUnderWay&) = delete;

  // Its temporary file, written but not yet in the target's place; empty
  // when it could not be made.
  const std::string& temporary() const { return temporary_; }

  // Lets it finish; true when its file took the target's place.
  bool finish() {
    const bool told = ::write(go_, "g", 1) == 1;
    return told && reap() == 0;
  }

  // Kills it as it stands, its temporary file left behind.
  void kill() {
    ::kill(pid_, SIGKILL);
    reap();
  }

 private:
  // The child's exit status once it has ended; -1 for none or a signal.
  int reap() {
    if (pid_ <= 0) return -1;
    int status = 0;
    const bool ended = ::waitpid(pid_, &status, 0) == pid_;
    pid_ = -1;
    return ended && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  pid_t pid_ = -1;
  int go_ = -1;
  std::string temporary_;
};

// The file names of the paths, sorted as namesInFolder sorts them.
std::vector<std::string> namesOf(const std::vector<std::string>& paths) {
  std::vector<std::string> names;
  for (const std::string& path : paths) names.push_back(std::filesystem::path(path).filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// Two runs on one folder, the game started twice: a cleaning (at a start,
// before a save) spares the temporary file of a write the other run has
// under way, also while a save of the same file comes and goes meanwhile,
// and that write then completes. What a killed write left goes; a look-alike
// of the user's stays.
TEST(ReplacementFile, ACleaningSparesAWriteUnderWayAndRemovesAKilledOnes) {
  const kit::HangGuard guard(120);
  const kit::TempFolder folder;
  const std::string target = folder.write("save01.sav", "alt");
  const std::string lookAlike = folder.write(".korvel-tmp-save01.sav.Ab12C", "meins");

  WriterUnderWay killed(target, "halb");
  ASSERT_FALSE(killed.temporary().empty());
  killed.kill();
  WriterUnderWay live(target, "neu");
  ASSERT_FALSE(live.temporary().empty());
  EXPECT_EQ(kit::namesInFolder(folder.path()), namesOf({lookAlike, killed.temporary(), live.temporary(), target}));

  removeReplacementLeftovers(folder.path(), {"save01.sav"});
  EXPECT_EQ(kit::namesInFolder(folder.path()), namesOf({lookAlike, live.temporary(), target}));
  EXPECT_EQ(replaceFileContent(target, "anders", 6), ReplaceResult::Replaced);
  removeReplacementLeftoversOf(target);
  EXPECT_EQ(kit::readText(live.temporary()), "neu");

  EXPECT_TRUE(live.finish());
  EXPECT_EQ(kit::readText(target), "neu");
  EXPECT_EQ(kit::namesInFolder(folder.path()), namesOf({lookAlike, target}));
  EXPECT_EQ(kit::readText(lookAlike), "meins");
}

}  // namespace
}  // namespace krv::platform
