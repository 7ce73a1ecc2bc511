/*
 * Builds the test home under one temporary root, with home, tmp and a minimal game folder beside
 * them. pathExists uses lstat, so a dangling link still counts.
 */
#include "tests/setup/setup_home.h"

#include <sys/stat.h>

#include "tests/kit/game_folder.h"

SetupHome::SetupHome(const std::string& homeName)
    : home(root.makeFolder(homeName)), tmp(root.makeFolder("tmp")), game(root.file("game")) {
  kit::writeMinimalGameFolder(game);
}

bool pathExists(const std::string& path) {
  struct stat status;
  return ::lstat(path.c_str(), &status) == 0;
}
