#pragma once
// The engine log opened in a temporary folder for as long as the object
// lives, so that a test reads back the lines logged meanwhile. Lines still
// go to standard error as well.

#include <sstream>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "tests/kit/messages.h"
#include "tests/kit/temp_folder.h"

namespace halvex::game::test {

class CapturedLog {
 public:
  CapturedLog() { openLogFile(folder_.file("halvex.log")); }
  ~CapturedLog() { openLogFile(""); }  // no file: logging to it stops
  CapturedLog(const CapturedLog&) = delete;
  CapturedLog& operator=(const CapturedLog&) = delete;

  // The lines logged so far, without their line ends.
  std::vector<std::string> lines() const {
    std::istringstream text(kit::readText(folder_.file("halvex.log")));
    std::vector<std::string> lines;
    for (std::string line; std::getline(text, line);) lines.push_back(line);
    return lines;
  }

 private:
  kit::TempFolder folder_;
};

}  // namespace halvex::game::test
