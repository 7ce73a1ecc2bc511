#include <string>

#include "common/settings_text.h"
#include "fuzz/fuzz_targets.h"
#include "fuzz/reader_guard.h"

namespace halvex {

int fuzzIni(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  // The reader takes every text, reporting what it cannot use as messages.
  Settings settings;
  SettingsMessages messages;
  neverThrows([&] { settings = parseSettingsText(text, &messages); });
  neverThrows([&] { parseSettingsText(text, nullptr); });
  // What the record writes is read back whole and without a word.
  const std::string written = writeSettingsText(settings);
  SettingsMessages again;
  Settings reread;
  neverThrows([&] { reread = parseSettingsText(written, &again); });
  expectResult(reread == settings, "halvex.ini: das Geschriebene liest sich anders");
  expectResult(again.empty(), "halvex.ini: das Geschriebene gibt Meldungen");
  return 0;
}

}  // namespace halvex
