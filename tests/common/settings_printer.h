#pragma once
// Shows a Settings record in test failures as the file it would write.

#include <ostream>

#include "common/settings.h"
#include "common/settings_text.h"

namespace halvex {

inline void PrintTo(const Settings& settings, std::ostream* out) { *out << "\n" << writeSettingsText(settings); }

}  // namespace halvex
