/*
 * Decides whether a folder holds the game. checkGameFolder walks requiredGameFiles in order and
 * stops at the first one that is missing, is a folder or is refused. Only when all of them pass
 * does it hash halvex.exe and the global texts with sha256FileHex, to tell the known edition
 * (status 1) from an unknown one (status 2). Lookup failures and refusals become the system's own
 * text rather than exceptions. findStoreGamePath only hands the store's key and value name to the
 * platform lookup.
 */
#include "common/game_folder_check.h"

#include <exception>
#include <filesystem>
#include <optional>
#include <system_error>
#include <vector>

#include "common/files.h"
#include "platform/sha256.h"
#include "platform/store_record.h"

namespace halvex {

namespace {

// Each read asks for this many bytes; the reader may return fewer, and only the returned count is
// hashed.
constexpr std::size_t kHashBlockSize = 65536;

// Why the system does not say what the path is, or "" when it is simply
// not there (or is there).
std::string lookUpFailure(const std::string& path) {
  std::error_code error;
  // The error_code overload reports failure instead of throwing. A not-found result is plain
  // absence, so only other failures, such as a folder on the way that may not be read, yield a
  // reason.
  const std::filesystem::file_status status = std::filesystem::status(krv::platform::resolvePath(path), error);
  return error && status.type() != std::filesystem::file_type::not_found ? error.message() : std::string();
}

}  // namespace

std::string joinGamePath(std::string_view folder, std::string_view name) {
  return joinPath(std::string(folder), std::string(name));
}

std::string sha256FileHex(const std::string& path, const krv::platform::BlockReader& read) {
  const krv::platform::FileHandle file = krv::platform::openForReading(path);
  if (!file.valid()) return {};
  try {
    krv::platform::Sha256 hash;
    std::vector<std::uint8_t> block(kHashBlockSize);
    for (;;) {
      const std::optional<std::size_t> size = read(file, block);
      // A failed read abandons the digest instead of hashing part of the file; a zero size marks
      // the end.
      if (!size) return {};
      if (*size == 0) break;
      hash.update({block.data(), *size});
    }
    return krv::platform::sha256Hex(hash.finish());
  } catch (const std::exception&) {
    return {};
  }
}

GameFolderCheck checkGameFolder(const std::string& folder, const KnownEdition& edition) {
  GameFolderCheck check;
  if (folder.empty()) return check;
  for (const std::string_view entry : requiredGameFiles) {
    const std::string path = joinGamePath(folder, entry);
    const krv::platform::PathKind kind = krv::platform::pathKind(path);
    // On entry unreadable is always empty, because a non-empty reason returned on the earlier
    // entry. A Missing path can still carry a reason when the system refused the lookup.
    if (kind == krv::platform::PathKind::Missing) check.unreadable = lookUpFailure(path);
    // A file that is there but may not be read is no game file either.
    if (kind == krv::platform::PathKind::File) check.unreadable = openRefusal(path);
    if (kind == krv::platform::PathKind::Missing || kind == krv::platform::PathKind::Folder ||
        !check.unreadable.empty()) {
      check.missingFile = entry;
      return check;
    }
  }
  // Every required file is present and readable, so the folder counts as an unknown version until
  // both digests match.
  check.status = 2;
  check.exeSha256 = sha256FileHex(joinGamePath(folder, "halvex.exe"));
  // requiredGameFiles[2] is the global texts file.
  check.engSha256 = sha256FileHex(joinGamePath(folder, requiredGameFiles[2]));
  // A digest that could not be made matches nothing.
  if (!check.exeSha256.empty() && !check.engSha256.empty() && check.exeSha256 == edition.exeSha256 &&
      check.engSha256 == edition.engSha256) {
    check.status = 1;
    check.editionLabel = edition.label;
  }
  return check;
}

std::string findStoreGamePath() {
  return krv::platform::storeInstallFolder(krv::platform::winePrefix(),
                                           {std::string(kStoreGameKey), std::string(kStoreGameValue)});
}

}  // namespace halvex
