#pragma once
// A private home folder for runs of korvel-setup: HOME, a temporary folder
// of its own for the setup's log, the kit's game folder beside them, and
// the paths an install there makes.

#include <string>
#include <vector>

#include "tests/kit/messages.h"
#include "tests/kit/setup_files.h"
#include "tests/kit/temp_folder.h"

struct SetupHome {
  kit::TempFolder root;
  std::string home;
  std::string tmp;
  std::string game;

  // The home folder's name may hold awkward characters.
  explicit SetupHome(const std::string& homeName = "home");

  std::string data(const std::string& relative) const { return home + "/.local/share/" + relative; }
  std::string installed(const std::string& name) const { return data("korvel/" + name); }
  std::string logPath() const { return tmp + "/korvel-setup.log"; }
  std::vector<std::string> logMessages() const { return kit::setupLogMessages(kit::readText(logPath())); }

  // The environment of a run here: HOME and TMPDIR set, the XDG folders and
  // the display unset.
  std::vector<std::string> environment() const { return {"HOME=" + home, "TMPDIR=" + tmp}; }
  static std::vector<std::string> removed() {
    return {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "DISPLAY", "WAYLAND_DISPLAY"};
  }
};

// Whether a file or folder is at the path (a link counts, followed or not).
bool pathExists(const std::string& path);
