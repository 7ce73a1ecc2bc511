/*
 * Implements the cache lookup and the two parse functions the model and animation caches use, and
 * instantiates the cache for both entry types.
 */
#include "engine/render/data_file_cache.h"

#include <exception>
#include <utility>

#include "engine/core/log.h"

namespace halvex {

template <typename Entry>
const Entry* DataFileCache<Entry>::find(const DataRoot& dataRoot, const std::string& path) {
  // A known path returns its stored entry, which is null for a path that failed before.
  const auto known = entries_.find(path);
  if (known != entries_.end()) return known->second.get();
  std::unique_ptr<Entry> entry;
  try {
    entry = parse_(readFile(dataRoot.path(path)));
  } catch (const std::exception& e) {
    logLine("%s %s: %s", label_, path.c_str(), e.what());
  }
  // After a failure the entry is still null, and storing that null is what keeps the path from
  // being read again.
  return entries_.emplace(path, std::move(entry)).first->second.get();
}

std::unique_ptr<CachedModel> parseCachedModel(ByteBuffer bytes) {
  auto cached = std::make_unique<CachedModel>();
  cached->bytes = std::move(bytes);
  cached->model = parseChr(cached->bytes.data(), static_cast<std::uint32_t>(cached->bytes.size()));
  return cached;
}

std::unique_ptr<Animation> parseCachedAnimation(ByteBuffer bytes) {
  return std::make_unique<Animation>(parseAnm(bytes.data(), static_cast<std::uint32_t>(bytes.size())));
}

template class DataFileCache<CachedModel>;
template class DataFileCache<Animation>;

}  // namespace halvex
