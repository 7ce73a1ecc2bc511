#include "setup/payload.h"

#include "platform/file_replace.h"
#include "platform/file_system.h"

namespace halvex::setup {

std::uint32_t programFileMode() {
  const std::uint32_t mode = krv::platform::newFileMode();
  return mode | ((mode & 0444) >> 2);
}

bool writeProgramFile(const std::string& path, std::span<const std::uint8_t> bytes) {
  return krv::platform::replaceFileContent(path, bytes.data(), bytes.size(), programFileMode()) ==
         krv::platform::ReplaceResult::Replaced;
}

bool extractPayload(const std::string& path, std::uint32_t id, krv::platform::EmbeddedData& data) {
  const auto bytes = data.find(krv::platform::kEmbeddedRawData, id);
  if (!bytes || bytes->empty()) return false;
  return writeProgramFile(path, *bytes);
}

}  // namespace halvex::setup
