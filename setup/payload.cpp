#include "setup/payload.h"

#include "platform/file_replace.h"
#include "platform/file_system.h"

namespace halvex::setup {

bool writeProgramFile(const std::string& path, std::span<const std::uint8_t> bytes) {
  return krv::platform::replaceFileContent(path, bytes.data(), bytes.size(), krv::platform::newProgramMode()) ==
         krv::platform::ReplaceResult::Replaced;
}

bool extractPayload(const std::string& path, std::uint32_t id, krv::platform::EmbeddedData& data) {
  const auto bytes = data.find(krv::platform::kEmbeddedRawData, id);
  if (!bytes || bytes->empty()) return false;
  return writeProgramFile(path, *bytes);
}

}  // namespace halvex::setup
