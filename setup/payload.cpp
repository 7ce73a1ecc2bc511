/*
 * Writes embedded programs out as executables through the platform's whole-file replacement,
 * turning the system's error number into readable text for the caller.
 */
#include "setup/payload.h"

#include <system_error>

#include "platform/file_replace.h"
#include "platform/file_system.h"

namespace halvex::setup {

bool writeProgramFile(const std::string& path, std::span<const std::uint8_t> bytes, std::string* reason) {
  int error = 0;
  if (krv::platform::replaceFileContent(path, bytes.data(), bytes.size(), krv::platform::newProgramMode(), &error) ==
      krv::platform::ReplaceResult::Replaced) {
    return true;
  }
  // Any result but Replaced is a failure; the error number becomes the system's message.
  if (reason != nullptr) *reason = std::system_category().message(error);
  return false;
}

bool extractPayload(const std::string& path, std::uint32_t id, krv::platform::EmbeddedData& data,
                    std::string* reason) {
  const auto bytes = data.find(krv::platform::kEmbeddedRawData, id);
  // A missing entry and an empty one fail alike, before any file is touched.
  if (!bytes || bytes->empty()) {
    if (reason != nullptr) *reason = "korvel-setup does not carry it whole; the setup program is damaged";
    return false;
  }
  return writeProgramFile(path, *bytes, reason);
}

}  // namespace halvex::setup
