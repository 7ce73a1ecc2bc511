#include "engine/core/data_root.h"

#include <algorithm>

#include "common/files.h"
#include "platform/file_system.h"

namespace halvex {

namespace {

// The lowered text after the last '.', or nothing for a name without one.
bool hasExtension(const std::string& name, const std::string& lowerExtension) {
  const size_t dot = name.rfind('.');
  return dot != std::string::npos && toLower(name.substr(dot + 1)) == lowerExtension;
}

}  // namespace

void listFilesRecursive(const std::string& folder, const std::string& extension,
                        std::vector<std::string>& out) {
  const auto entries = krv::platform::listFolder(folder);
  if (!entries) return;
  for (const krv::platform::FolderEntry& entry : *entries) {
    const std::string full = joinPath(folder, entry.name);
    if (entry.isFolder) {
      listFilesRecursive(full, extension, out);
    } else if (hasExtension(entry.name, extension)) {
      out.push_back(full);
    }
  }
}

std::string DataRoot::path(const std::string& relative) const {
  return joinPath(joinPath(gameFolder_, "halvex"), relative);
}

std::string DataRoot::fixedPalettePath() const { return joinPath(gameFolder_, "fixed.pal"); }

std::vector<std::string> DataRoot::listFiles(const std::string& extension) const {
  std::vector<std::string> files;
  listFilesRecursive(joinPath(gameFolder_, "halvex"), toLower(extension), files);
  std::sort(files.begin(), files.end());
  return files;
}

std::vector<std::string> DataRoot::levelList() const {
  const std::string prefix = toLower(path("levels/"));
  std::vector<std::string> rooms;
  for (const std::string& file : listFiles("pak")) {
    std::string lowered = toLower(file);
    if (lowered.compare(0, prefix.size(), prefix) != 0) continue;
    lowered.erase(0, prefix.size());
    std::replace(lowered.begin(), lowered.end(), '\\', '/');
    const size_t cut = lowered.rfind('/');
    if (cut == std::string::npos) continue;
    rooms.push_back(lowered.substr(0, cut));
  }
  std::sort(rooms.begin(), rooms.end());
  rooms.erase(std::unique(rooms.begin(), rooms.end()), rooms.end());
  return rooms;
}

std::vector<std::string> DataRoot::roomPakFiles(const std::string& name) const {
  const std::string folder = path("levels/" + name);
  std::vector<std::string> files;
  if (const auto entries = krv::platform::listFolder(folder)) {
    for (const krv::platform::FolderEntry& entry : *entries) {
      if (!entry.isFolder && hasExtension(entry.name, "pak")) files.push_back(joinPath(folder, entry.name));
    }
  }
  std::sort(files.begin(), files.end());
  return files;
}

std::string DataRoot::roomPakPath(const std::string& name) const {
  const size_t cut = name.find_last_of("/\\");
  const std::string last = cut == std::string::npos ? name : name.substr(cut + 1);
  const std::string candidate = path("levels/" + name + "/" + last + ".pak");
  if (fileExists(candidate)) return candidate;
  const std::vector<std::string> files = roomPakFiles(name);
  return files.empty() ? candidate : files.front();
}

std::string DataRoot::roomVariantPakPath(const std::string& name, int variant) const {
  if (variant > 0) {
    const std::string candidate = path("levels/" + name + "/rep" + std::to_string(variant) + ".pak");
    if (fileExists(candidate)) return candidate;
  }
  return roomPakPath(name);
}

}  // namespace halvex
