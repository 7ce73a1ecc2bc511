#pragma once
// Whole-file access and path helpers shared by the engine and the launcher.
// Every failure throws std::runtime_error with a German message that ends in
// the path as given. Names below the longest part of a path that exists as
// it is written are resolved without regard to case and accept '\' as a
// separator, so names written for a Windows install work here
// (krv::platform::resolvePath).

#include <cstdint>
#include <string>
#include <vector>

namespace halvex {

using ByteBuffer = std::vector<std::uint8_t>;

// The folder of a path: everything before its last '/' or '\' (the
// separator dropped), "." when it holds neither.
std::string directoryOf(const std::string& path);

// The file name of a path without its folders (up to its last '/' or '\')
// and without its last extension: "sprites/medfont.spr" gives "medfont".
std::string fileStemOf(const std::string& path);

// The folder of the running program.
std::string exeDirectory();

// b when a is empty; a + b when a ends in a separator; else a + '/' + b.
std::string joinPath(const std::string& a, const std::string& b);

// True when the path names a regular file (links followed): not a folder,
// a FIFO or a device.
bool fileExists(const std::string& path);

// The largest file readFile reads whole. Formats with a smaller plausible
// size keep their own checks.
inline constexpr std::uint64_t kReadFileLimit = std::uint64_t{1} << 30;

// The whole file. Throws "Datei nicht lesbar: " (also for anything but a
// regular file, which is never waited for), "Dateigröße unbekannt: ",
// "Datei zu groß: " (above kReadFileLimit, before anything is allocated)
// or "Datei unvollständig gelesen: " followed by the path.
ByteBuffer readFile(const std::string& path);

// Why the system will not open the file for reading, in its own words
// ("Permission denied", "No such file or directory"); empty when it will.
// The open never waits (a FIFO is opened without blocking).
std::string openRefusal(const std::string& path);

// Replaces the file with the bytes. They are written to a new temporary
// file of its own in the same folder first (created exclusively, so nothing
// planted there is written through), which then takes the target's place
// with the old file's permission bits, so a failed write leaves the old
// content and no temporary file. A link in the file's place is written
// through: the file it names is replaced (its temporary file beside that
// file), and the link stays. Throws "Datei nicht schreibbar: " or
// "Datei unvollständig geschrieben: " followed by the path.
void writeFile(const std::string& path, const ByteBuffer& bytes);

// Replaces the file at to as writeFile does, with a copy of the file at
// from (where from is a link, of the file it names) that takes its
// permission bits too. Throws readFile's errors for from, writeFile's for
// to.
void copyFile(const std::string& from, const std::string& to);

// Removes the temporary files that writes of the path by runs killed on the
// way left beside it, and where it is a link, beside the file it names:
// only names of writeFile's own temporary files of that file (see
// platform/file_replace.h), never a file someone else named.
void removeWriteLeftovers(const std::string& path);

// Makes the folder (its parent must exist); false when it could not be
// made, also when something of that name is there already. The path is
// taken as it is written: a folder the user names (a save folder, say) is
// made under that name even where another one differing in case or in '\\'
// for '/' exists.
bool createFolder(const std::string& path);

// Makes the folder a file is to be written into, one level only: the part
// of the path before its last '/', when there is one ('\\' is a character
// of names here). Whether it was there already or cannot be made, the
// write that follows says.
void createFileFolder(const std::string& path);

// Removes the file; true when it was removed.
bool removeFile(const std::string& path);

// Gives the file from the name to in one step, replacing what was there,
// and makes the change durable; false when the move failed, which leaves
// both names as they were. Both must lie on one file system.
bool moveFileOver(const std::string& from, const std::string& to);

// A copy with the ASCII letters A to Z lowered; every other byte unchanged.
std::string toLower(const std::string& text);

}  // namespace halvex
