#include "tests/kit/temp_folder.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace kit {

TempFolder::TempFolder() {
  const char* base = std::getenv("TMPDIR");
  std::string pattern = std::string(base != nullptr && *base != '\0' ? base : "/tmp") + "/korvel-test-XXXXXX";
  if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
}

TempFolder::~TempFolder() {
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

std::string TempFolder::file(const std::string& relative) const { return path_ + "/" + relative; }

std::string writeFileAt(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  const std::filesystem::path target = path;
  std::filesystem::create_directories(target.parent_path());
  std::ofstream out(target, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + target.string());
  return target.string();
}

std::string TempFolder::write(const std::string& relative, const std::vector<std::uint8_t>& bytes) const {
  return writeFileAt(file(relative), bytes);
}

std::string TempFolder::write(const std::string& relative, const std::string& text) const {
  return write(relative, std::vector<std::uint8_t>(text.begin(), text.end()));
}

std::string TempFolder::makeFolder(const std::string& relative) const {
  const std::string target = file(relative);
  std::filesystem::create_directories(target);
  return target;
}

}  // namespace kit
