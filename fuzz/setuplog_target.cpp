#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "common/files.h"
#include "common/utf8_text.h"
#include "fuzz/fuzz_targets.h"
#include "fuzz/reader_guard.h"
#include "fuzz/scratch_game.h"
#include "platform/xdg_folders.h"
#include "setup/setup_log.h"
#include "tests/kit/scoped_env.h"
#include "tests/kit/setup_files.h"

namespace halvex {

namespace {

// The entry the scratch log holds before each input.
constexpr std::string_view kEarlierLine = "2026-12-06 07:08:09 Ende, Code 0\n";

// The temporary folder of the process is a scratch folder: the setup's log
// is written there.
struct ScratchLog {
  ScratchGame scratch{"setuplog"};
  kit::ScopedEnv env;
  std::string path;
  ScratchLog() {
    env.set("TMPDIR", scratch.root().gameFolder());
    path = setup::setupLogPath();
  }
};

// A line after the message's first that begins "YYYY-MM-DD hh:mm:ss ":
// the kit's reader would begin a new entry there.
bool holdsEntryStart(std::string_view message) {
  const std::size_t end = message.find('\n');
  return end != std::string_view::npos && !kit::setupLogMessages(std::string(message.substr(end + 1))).empty();
}

}  // namespace

int fuzzSetuplog(const std::uint8_t* data, std::size_t size) {
  static const ScratchLog log;
  writeFile(log.path, ByteBuffer(kEarlierLine.begin(), kEarlierLine.end()));
  const std::string_view message(reinterpret_cast<const char*>(data), size);

  neverThrows([&] { setup::appendSetupLog(message); });
  const std::vector<std::uint8_t> bytes = readFile(log.path);
  const std::string text(bytes.begin(), bytes.end());
  expectResult(text.starts_with(kEarlierLine) && text.ends_with('\n'), "Protokoll: Zeile fehlt oder verändert");
  expectResult(krv::wellFormedUtf8(text) == text, "Protokoll: kein UTF-8");

  const std::vector<std::string> messages = kit::setupLogMessages(text);
  expectResult(messages.size() == 2, "Protokoll: nicht genau ein neuer Eintrag");
  const std::string& entry = messages.back();
  if (krv::wellFormedUtf8(message) == message && !holdsEntryStart(message)) {
    expectResult(entry == message, "Protokoll: Eintrag gibt die Meldung nicht wieder");
  }
  expectResult(std::count(entry.begin(), entry.end(), '\n') == std::count(message.begin(), message.end(), '\n'),
               "Protokoll: Zeilenzahl des Eintrags");
  return 0;
}

}  // namespace halvex
