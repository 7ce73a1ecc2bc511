#pragma once
// The two programs korvel-setup carries as embedded data, and writing a
// program file so that it is never seen half written.

#include <cstdint>
#include <span>
#include <string>

#include "platform/embedded_data.h"

namespace halvex::setup {

inline constexpr std::uint32_t kEnginePayload = 2000;    // korvel
inline constexpr std::uint32_t kLauncherPayload = 2001;  // korvel-launcher

// Writes the bytes to a temporary file beside the path, makes it
// executable and renames it over the path; on failure the old file stays
// whole and the temporary file is gone. True when the new file is there;
// otherwise reason, when given, gets the system's words for the failure
// ("Permission denied").
bool writeProgramFile(const std::string& path, std::span<const std::uint8_t> bytes, std::string* reason = nullptr);

// The embedded entry id (raw data) written to the path as a program. A
// missing, damaged or empty entry gives false and writes nothing. The
// reason of a failure as writeProgramFile gives it.
bool extractPayload(const std::string& path, std::uint32_t id,
                    krv::platform::EmbeddedData& data = krv::platform::programData(), std::string* reason = nullptr);

}  // namespace halvex::setup
