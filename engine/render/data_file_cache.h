#pragma once
// Caches of parsed game files by data path, for the models and animations
// that the scene, the HUD and the effects draw with. A path is read and
// parsed on first request; a failure is logged once ("<label> <path>:
// <error>") and remembered, so a path that failed is never read again, even
// once the file exists. Entries are never removed: the pointers handed out
// stay valid for the cache's life.

#include <map>
#include <memory>
#include <string>

#include "common/files.h"
#include "engine/core/data_root.h"
#include "engine/formats/anm_animation.h"
#include "engine/formats/chr_model.h"

namespace halvex {

// A model and the file bytes it was parsed from, kept together.
struct CachedModel {
  ByteBuffer bytes;
  Model model;
};

template <typename Entry>
class DataFileCache {
 public:
  // parse turns a file's bytes into the entry; it throws on a bad file.
  using Parse = std::unique_ptr<Entry> (*)(ByteBuffer bytes);

  // label begins the log line of a failure, e.g. "Modell".
  DataFileCache(const char* label, Parse parse) : label_(label), parse_(parse) {}

  // The entry of the path, or null when its file could not be read or parsed.
  const Entry* find(const DataRoot& dataRoot, const std::string& path);

 private:
  const char* label_;
  Parse parse_;
  std::map<std::string, std::unique_ptr<Entry>> entries_;
};

std::unique_ptr<CachedModel> parseCachedModel(ByteBuffer bytes);
std::unique_ptr<Animation> parseCachedAnimation(ByteBuffer bytes);

using ModelFileCache = DataFileCache<CachedModel>;
using AnimationFileCache = DataFileCache<Animation>;

extern template class DataFileCache<CachedModel>;
extern template class DataFileCache<Animation>;

}  // namespace halvex
