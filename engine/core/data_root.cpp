/*
 * Resolves data names below the game folder and lists data files. listFilesRecursive walks folders
 * depth first. It records each folder's file identity before entering it and skips links whose
 * canonical path leaves the starting folder. DataRoot rejects any name that would leave the data
 * folder before it joins the name to a path. It derives room names from the PAK files under levels
 * and finds a room's PAK by name, falling back to the sorted folder listing.
 */
#include "engine/core/data_root.h"

#include <algorithm>
#include <set>
#include <stdexcept>

#include "common/files.h"
#include "platform/file_system.h"

namespace halvex {

namespace {

// The lowered text after the last '.', or nothing for a name without one.
bool hasExtension(const std::string& name, const std::string& lowerExtension) {
  const size_t dot = name.rfind('.');
  // Only the name is lowered here. The extension must already be lower case, as listFiles and
  // roomPakFiles pass it.
  return dot != std::string::npos && toLower(name.substr(dot + 1)) == lowerExtension;
}

// One walk of listFilesRecursive: the folders already walked and the
// canonical path of the walk's own folder, which no link may leave.
struct FolderWalk {
  // Both references are borrowed from listFilesRecursive's caller for the length of the walk.
  const std::string& extension;
  std::vector<std::string>& out;
  std::string bound;  // ends in '/'
  std::set<krv::platform::FileIdentity> walked;
};

bool isInside(const std::string& canonical, const std::string& bound) {
  // bound ends in '/', so the prefix test is per component: "/g/halvex2/x" is not inside
  // "/g/halvex/". The second test accepts the bound folder itself.
  return canonical.compare(0, bound.size(), bound) == 0 || canonical + '/' == bound;
}

void walkFolder(const std::string& folder, FolderWalk& walk) {
  const auto identity = krv::platform::fileIdentity(folder);
  // The identity is recorded before listing, so a link cycle back here finds the folder already
  // walked. A folder whose identity cannot be read is skipped.
  if (!identity || !walk.walked.insert(*identity).second) return;
  const auto entries = krv::platform::listFolder(folder);
  if (!entries) return;
  for (const krv::platform::FolderEntry& entry : *entries) {
    const std::string full = joinPath(folder, entry.name);
    if (entry.kind == krv::platform::PathKind::Folder) {
      // Only links are checked against the bound: a plain subfolder of a folder inside the bound
      // is itself inside.
      if (entry.isLink && !isInside(krv::platform::canonicalPath(full), walk.bound)) continue;
      walkFolder(full, walk);
    } else if (entry.kind == krv::platform::PathKind::File && hasExtension(entry.name, walk.extension)) {
      walk.out.push_back(full);
    }
  }
}

}  // namespace

void listFilesRecursive(const std::string& folder, const std::string& extension,
                        std::vector<std::string>& out) {
  // When the canonical path comes back empty, nothing is walked and out is left as it was.
  std::string bound = krv::platform::canonicalPath(folder);
  if (bound.empty()) return;
  if (bound.back() != '/') bound += '/';
  FolderWalk walk{extension, out, std::move(bound), {}};
  // The walk starts from the folder as given, so the paths appended keep the caller's spelling
  // rather than the canonical one.
  walkFolder(folder, walk);
}

bool isContainedDataName(const std::string& name) {
  if (name.find('\0') != std::string::npos) return false;
  if (!name.empty() && (name.front() == '/' || name.front() == '\\')) return false;
  size_t start = 0;
  // Each pass tests one component, e.g. "a\..\b" splits into "a", "..", "b" and fails at the
  // second. Using <= also tests the empty component after a trailing separator and lets an empty
  // name pass.
  while (start <= name.size()) {
    const size_t end = std::min(name.find_first_of("/\\", start), name.size());
    // Only a component that is exactly ".." fails, so "..x" and "..." pass.
    if (name.compare(start, end - start, "..") == 0) return false;
    start = end + 1;
  }
  return true;
}

std::string DataRoot::path(const std::string& relative) const {
  if (!isContainedDataName(relative)) {
    std::string shown = relative;
    // Zero bytes are shown as '?' so they do not appear raw in the message.
    std::replace(shown.begin(), shown.end(), '\0', '?');
    throw std::runtime_error("Unzulässiger Datenname: " + shown);
  }
  return joinPath(joinPath(gameFolder_, "halvex"), relative);
}

std::string DataRoot::fixedPalettePath() const { return joinPath(gameFolder_, "fixed.pal"); }

std::vector<std::string> DataRoot::listFiles(const std::string& extension) const {
  std::vector<std::string> files;
  listFilesRecursive(joinPath(gameFolder_, "halvex"), toLower(extension), files);
  // Sorting makes the order independent of the order in which the file system lists folders.
  std::sort(files.begin(), files.end());
  return files;
}

std::vector<std::string> DataRoot::levelList() const {
  // Both the prefix and each file path are lowered, so the match ignores case, as data names do.
  const std::string prefix = toLower(path("levels/"));
  std::vector<std::string> rooms;
  for (const std::string& file : listFiles("pak")) {
    std::string lowered = toLower(file);
    if (lowered.compare(0, prefix.size(), prefix) != 0) continue;
    lowered.erase(0, prefix.size());
    std::replace(lowered.begin(), lowered.end(), '\\', '/');
    // Backslashes were turned into '/', so "Town\Inn\inn.pak" after the prefix yields room
    // "town/inn". A PAK directly in levels has no '/' and names no room.
    const size_t cut = lowered.rfind('/');
    if (cut == std::string::npos) continue;
    std::string room = lowered.substr(0, cut);
    // A folder found on disk with a name such as ".." would make path() throw later, so it is
    // dropped here.
    if (isContainedDataName(room)) rooms.push_back(std::move(room));
  }
  std::sort(rooms.begin(), rooms.end());
  // Several PAK files in one room give the same name, and after sorting unique keeps only one of
  // them.
  rooms.erase(std::unique(rooms.begin(), rooms.end()), rooms.end());
  return rooms;
}

std::vector<std::string> DataRoot::roomPakFiles(const std::string& name) const {
  // path() throws here for a room name that would leave the data folder.
  const std::string folder = path("levels/" + name);
  std::vector<std::string> files;
  if (const auto entries = krv::platform::listFolder(folder)) {
    for (const krv::platform::FolderEntry& entry : *entries) {
      // Only files directly in the room's folder count; subfolders are not searched.
      if (entry.kind == krv::platform::PathKind::File && hasExtension(entry.name, "pak")) {
        files.push_back(joinPath(folder, entry.name));
      }
    }
  }
  std::sort(files.begin(), files.end());
  return files;
}

std::string DataRoot::roomPakPath(const std::string& name) const {
  // Both separators count: "town/inn" gives "inn" and first tries levels/town/inn/inn.pak.
  const size_t cut = name.find_last_of("/\\");
  const std::string last = cut == std::string::npos ? name : name.substr(cut + 1);
  const std::string candidate = path("levels/" + name + "/" + last + ".pak");
  if (fileExists(candidate)) return candidate;
  const std::vector<std::string> files = roomPakFiles(name);
  // With no PAK at all, the candidate is returned even though no such file exists.
  return files.empty() ? candidate : files.front();
}

std::string DataRoot::roomVariantPakPath(const std::string& name, int variant) const {
  // A variant of 0 or below always means the room's own PAK. Variant 2 tries rep2.pak first.
  if (variant > 0) {
    const std::string candidate = path("levels/" + name + "/rep" + std::to_string(variant) + ".pak");
    if (fileExists(candidate)) return candidate;
  }
  return roomPakPath(name);
}

}  // namespace halvex
