#pragma once
// Whether a chosen folder holds the game, and whether it is the edition
// korvel knows; and the folder the store recorded when it installed the
// game, to suggest. Shared by the launcher and the setup. Texts are UTF-8
// and paths are the system's bytes; nothing here throws.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/file_system.h"

namespace halvex {

struct GameFolderCheck {
  // 0: not a game folder; 1: the known edition; 2: the game's files are
  // there, but the version is unknown.
  std::int32_t status = 0;
  std::string editionLabel;  // the known edition's label, with status 1 only
  // With status 0 the first required file not found or not readable,
  // spelled as in requiredGameFiles; empty for an empty folder name.
  std::string missingFile;
  // With status 0, when missingFile could not be looked at at all (a folder
  // on the way that may not be read) or is a file that may not be opened
  // for reading: the system's reason, such as "Permission denied". Empty
  // when the file is simply not there.
  std::string unreadable;
  std::string exeSha256;  // of halvex.exe, 64 lower-case hex digits; empty when missing or not readable
  std::string engSha256;  // of the global texts, the same way
};

// The files that make a folder a game folder, tested in this order.
inline constexpr std::array<std::string_view, 3> requiredGameFiles = {
    "fixed.pal",
    "halvex\\levels\\menu.raw",
    "halvex\\levels\\global\\global\\global.eng",
};

// The one edition korvel is known to play: its label and the digests of its
// halvex.exe and global texts, as 64 lower-case hex digits.
struct KnownEdition {
  std::string label;
  std::string exeSha256;
  std::string engSha256;
};

// The edition the build was configured with (KORVEL_KNOWN_EDITION_LABEL,
// KORVEL_KNOWN_EXE_SHA256, KORVEL_KNOWN_ENG_SHA256).
const KnownEdition& knownEdition();

// The folder, one '/' unless it is empty or ends in '/' or '\', then the
// name; the name alone for an empty folder. Names are found without regard
// to case and may use '\' (see platform/file_system.h).
std::string joinGamePath(std::string_view folder, std::string_view name);

// The file's SHA-256 as 64 lower-case hex digits, read in blocks of 64 KiB
// with read. "" when it is no regular file or cannot be opened, and when
// any read fails: a digest of the bytes read up to a failure would pass
// for the file's.
std::string sha256FileHex(const std::string& path,
                          const krv::platform::BlockReader& read = krv::platform::readBlock);

// The check: the required files in order (a folder in a file's place is
// missing; one the system refuses to look at, or a file it refuses to open
// for reading, is unreadable), then the digests of halvex.exe (which need
// not be there) and of the global texts, compared with the edition's.
GameFolderCheck checkGameFolder(const std::string& folder, const KnownEdition& edition = knownEdition());

// The store's record of the game: a key below HKEY_LOCAL_MACHINE\Software
// and the name of its value that holds the install folder.
inline constexpr std::string_view kStoreGameKey = "DigitalStore\\Games\\Halvex";
inline constexpr std::string_view kStoreGameValue = "path";

// The install folder the store recorded in the Wine prefix's registry (see
// platform/store_record.h), or "".
std::string findStoreGamePath();

}  // namespace halvex
