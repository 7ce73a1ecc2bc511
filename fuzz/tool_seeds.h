#pragma once
// The seeds of the developer tools' and the launcher's readers, written by
// the seed writer (seed_writer.cpp) into FOLDER/<target>: the routes, the
// launcher's ini files, embedded-data bundles and Wine registry files, whole
// and damaged, the setup's log messages and user-dirs.dirs files, with CR LF
// and LF line ends, NUL bytes and invalid UTF-8.

#include <string>

namespace halvex {

// The program's and the kit's routes from those folders, and odd lines.
void writeRouteSeeds(const std::string& folder, const std::string& routes, const std::string& kitRoutes);
void writeLauncherIniSeeds(const std::string& folder);
void writePayloadSeeds(const std::string& folder);
void writeWineregSeeds(const std::string& folder);
void writeSetupLogSeeds(const std::string& folder);
void writeUserDirsSeeds(const std::string& folder);

}  // namespace halvex
