#pragma once
// A private folder for one test, removed with everything in it at the end.

#include <cstdint>
#include <string>
#include <vector>

namespace kit {

// Writes the bytes to the path, creating its folders; throws on failure.
std::string writeFileAt(const std::string& path, const std::vector<std::uint8_t>& bytes);

// The names in the folder, sorted; links are not followed.
std::vector<std::string> namesInFolder(const std::string& folder);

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

  // The odd things a hostile game folder may hold, each created with its
  // parent folders; each returns its path. A symbolic link to target (taken
  // as given: relative to the link's folder, or absolute), a FIFO, and a
  // sparse file of the size that takes no disk space.
  std::string link(const std::string& relative, const std::string& target) const;
  std::string fifo(const std::string& relative) const;
  std::string sparse(const std::string& relative, std::uint64_t size) const;

 private:
  std::string path_;
};

}  // namespace kit
