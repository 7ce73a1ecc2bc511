#pragma once
// An X server of the test's own (Xvfb) on a display number no other server
// holds, stopped at the end; skipReason says why there is none.

#include <optional>
#include <string>
#include <vector>

#include "tests/kit/program_run.h"
#include "tests/kit/temp_folder.h"

namespace kit {

struct VirtualDisplay {
  TempFolder folder;
  std::string display;  // ":<number>"
  std::string skipReason;
  std::optional<RunningProgram> server;

  // A 1600 × 1200 screen of 24 bits at the DPI given. Skipped without
  // Xvfb or without one of the tools named (full paths).
  explicit VirtualDisplay(const std::vector<std::string>& tools = {}, int dpi = 96);
  ~VirtualDisplay();
  VirtualDisplay(const VirtualDisplay&) = delete;
  VirtualDisplay& operator=(const VirtualDisplay&) = delete;

 private:
  bool startServer(int number, int dpi);
  bool ownsLock(const std::string& lock) const;
};

}  // namespace kit
