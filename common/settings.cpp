/*
 * Derives engine values from Settings. Option pages come in with their ranges enforced, brightness
 * becomes a lookup table and a volume becomes a mixer gain.
 */
#include "common/settings.h"

#include <algorithm>
#include <cmath>

namespace halvex {

namespace {

std::int32_t clampPercent(std::int32_t value) { return std::clamp<std::int32_t>(value, 0, 100); }

}  // namespace

void clampSettingsOptions(Settings& settings, const SettingsOptions& options) {
  SettingsOptions& target = settings.options;
  // The whole record is copied first so the flags pass through; the ranged fields are then
  // overwritten.
  target = options;
  target.brightness = clampPercent(options.brightness);
  // C++ % keeps the dividend's sign, so -1 % 3 is -1; adding 3 and taking % 3 again gives 2.
  target.dialogMode = ((options.dialogMode % 3) + 3) % 3;
  target.effectsVolume = clampPercent(options.effectsVolume);
  target.musicVolume = clampPercent(options.musicVolume);
  target.speechVolume = clampPercent(options.speechVolume);
}

void copySettingsOptions(SettingsOptions& target, const Settings& source) { target = source.options; }

bool shouldSkipIntro(const Settings& settings, bool skipFlag, bool playFlag) {
  if (playFlag) return false;
  if (skipFlag) return true;
  return settings.skipIntro && !settings.faithfulMode;
}

void applyBrightness(std::int32_t brightness, BrightnessTable& table) {
  // Brightness 100 gives the exponent 2^-1 = 0.5, so component 64 shows as 255 × (64/255)^0.5 ≈
  // 128; brightness 0 gives the exponent 2.
  const double exponent = std::pow(2.0, (kNeutralBrightness - clampPercent(brightness)) / 50.0);
  for (size_t i = 0; i < table.size(); ++i) {
    const double shown = 255.0 * std::pow(static_cast<double>(i) / 255.0, exponent);
    table[i] = static_cast<std::uint8_t>(std::lround(shown));
  }
}

float volumeGain(std::int32_t volume) {
  const float part = static_cast<float>(clampPercent(volume)) / 100.0f;
  // Volume 50 gives 0.25.
  return part * part;
}

}  // namespace halvex
