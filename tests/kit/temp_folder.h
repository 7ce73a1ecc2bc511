#pragma once
// A private folder for one test, removed with everything in it at the end.

#include <cstdint>
#include <string>
#include <vector>

namespace kit {

// Writes the bytes to the path, creating its folders; throws on failure.
std::string writeFileAt(const std::string& path, const std::vector<std::uint8_t>& bytes);

class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::string& path() const { return path_; }

  // path() + "/" + relative.
  std::string file(const std::string& relative) const;

  // Writes the bytes (or text) to the relative path, creating its folders.
  std::string write(const std::string& relative, const std::vector<std::uint8_t>& bytes) const;
  std::string write(const std::string& relative, const std::string& text) const;

  // Creates the relative folder and its parents.
  std::string makeFolder(const std::string& relative) const;

 private:
  std::string path_;
};

}  // namespace kit
