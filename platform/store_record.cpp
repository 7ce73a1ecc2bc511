#include "platform/store_record.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "platform/file_system.h"
#include "platform/process.h"
#include "platform/wine_registry.h"

namespace krv::platform {

namespace {

// Far above any registry a prefix grows; a larger file is not read.
constexpr std::uint64_t kRegistryFileLimit = std::uint64_t{256} << 20;

std::optional<std::string> readRegistryFile(const std::string& path) {
  const FileHandle file = openForReading(path);
  const std::optional<std::uint64_t> size = fileSize(file);
  if (!size || *size > kRegistryFileLimit) return std::nullopt;
  std::string text(static_cast<std::size_t>(*size), '\0');
  const std::optional<std::size_t> read =
      readBlock(file, std::span(reinterpret_cast<std::uint8_t*>(text.data()), text.size()));
  if (!read) return std::nullopt;
  text.resize(*read);
  return text;
}

bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// The path below a drive's root with its "." and ".." taken out as Windows
// takes them out of a full path: ".." at the root stays there. Each
// component that is left begins with '/'.
std::string withoutDots(const std::string& rest) {
  std::vector<std::string> components;
  std::size_t at = 0;
  while (at <= rest.size()) {
    const std::size_t end = std::min(rest.find_first_of("\\/", at), rest.size());
    const std::string component = rest.substr(at, end - at);
    if (component == "..") {
      if (!components.empty()) components.pop_back();
    } else if (!component.empty() && component != ".") {
      components.push_back(component);
    }
    at = end + 1;
  }
  std::string path;
  for (const std::string& component : components) path += '/' + component;
  return path;
}

// A drive path such as C:\Games\Halvex as a path of this system: the drive
// through its link in the prefix's dosdevices folder. "" for any other
// form of path, a drive without a link, or a path that names no folder.
std::string folderOnDrive(const std::string& prefix, const std::string& windowsPath) {
  if (windowsPath.size() < 2 || !isLetter(windowsPath[0]) || windowsPath[1] != ':') return {};
  const std::string rest = windowsPath.substr(2);
  if (!rest.empty() && rest.front() != '\\' && rest.front() != '/') return {};

  const char letter = static_cast<char>(windowsPath[0] | 0x20);
  const std::string drive = prefix + "/dosdevices/" + letter + ':';
  if (pathKind(drive) != PathKind::Folder) return {};
  const std::string folder = drive + withoutDots(rest);
  if (pathKind(folder) != PathKind::Folder) return {};
  return canonicalPath(folder);
}

}  // namespace

std::string winePrefix() {
  if (const std::optional<std::string> prefix = getEnv("WINEPREFIX"); prefix && !prefix->empty()) {
    return *prefix;
  }
  const std::optional<std::string> home = getEnv("HOME");
  if (!home || home->empty()) return {};
  return *home + "/.wine";
}

std::string storeInstallFolder(const std::string& prefix, const StoreRecordName& record) {
  if (prefix.empty()) return {};
  const std::optional<std::string> registry = readRegistryFile(prefix + "/system.reg");
  if (!registry) return {};
  for (const char* view : {"Software\\Wow6432Node\\", "Software\\"}) {
    if (const std::optional<std::string> path = wineRegistryString(*registry, view + record.key, record.value)) {
      return folderOnDrive(prefix, *path);
    }
  }
  return {};
}

}  // namespace krv::platform
