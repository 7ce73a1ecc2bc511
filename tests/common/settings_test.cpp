/*
 * Checks the settings helpers that run after the settings are read: clamping the option-page
 * values into range, deciding whether the intro is skipped, filling the brightness lookup table
 * and turning a volume percentage into a gain. Each test builds its inputs by hand and compares
 * against values worked out in the cases, so no file or other settings code is involved.
 */
#include "common/settings.h"

#include <gtest/gtest.h>

#include <climits>

namespace halvex {
namespace {

// Brightness and the three volumes clamp to 0..100, while the dialog mode wraps to its
// non-negative remainder modulo 3: 5 gives 2, -1 and -4 give 2, 100 and INT_MAX give 1, and
// INT_MIN also gives 1.
TEST(Settings, ClampOptionsTakesThePageValuesIntoRange) {
  struct Case {
    std::int32_t given;
    std::int32_t percent;  // brightness and volumes
    std::int32_t dialog;
  };
  const Case cases[] = {
      {0, 0, 0},  {1, 1, 1},     {2, 2, 2},     {3, 3, 0},         {5, 5, 2},       {-1, 0, 2},
      {-4, 0, 2}, {150, 100, 0}, {100, 100, 1}, {INT_MAX, 100, 1}, {INT_MIN, 0, 1},
  };
  for (const Case& c : cases) {
    // The fields outside the option page and the four flags are set to values other than their
    // defaults, so the comparison with the expected record proves clamping leaves them alone.
    Settings settings;
    settings.faithfulMode = true;
    settings.controls = 1;
    settings.width = 1920;
    SettingsOptions options;
    options.brightness = c.given;
    options.dialogMode = c.given;
    options.effectsVolume = c.given;
    options.musicVolume = c.given;
    options.speechVolume = c.given;
    options.menuAutoClose = true;
    options.energyDisplayAlways = false;
    options.autoWeaponSwitch = false;
    options.leftHandedMouse = true;
    clampSettingsOptions(settings, options);

    Settings expected;
    expected.faithfulMode = true;
    expected.controls = 1;
    expected.width = 1920;
    // The aggregate order is brightness, menuAutoClose, energyDisplayAlways, autoWeaponSwitch,
    // dialogMode, leftHandedMouse and then the effects, music and speech volumes.
    expected.options = {c.percent, true, false, false, c.dialog, true, c.percent, c.percent, c.percent};
    // Streaming the given value names the failing case, since every case is checked in the same
    // loop.
    EXPECT_EQ(settings, expected) << c.given;
  }
}

// Without a switch the intro is skipped only when skipIntro is set and faithful mode is off;
// either switch overrides both settings, and the play switch wins when both are given.
TEST(Settings, ShouldSkipIntro) {
  struct Case {
    bool skipIntro;
    bool faithfulMode;
    bool skipFlag;
    bool playFlag;
    bool skip;
  };
  const Case cases[] = {
      {true, false, false, false, true},                                       // the defaults skip it
      {false, false, false, false, false}, {true, true, false, false, false},  // the faithful mode plays it
      {false, true, true, false, true},                                        // the skip switch wins over the settings
      {true, false, false, true, false},                                       // the play switch wins over the settings
      {true, false, true, true, false},                                        // and over the skip switch
  };
  for (const Case& c : cases) {
    Settings settings;
    settings.skipIntro = c.skipIntro;
    settings.faithfulMode = c.faithfulMode;
    EXPECT_EQ(shouldSkipIntro(settings, c.skipFlag, c.playFlag), c.skip)
        << c.skipIntro << c.faithfulMode << c.skipFlag << c.playFlag;
  }
}

TEST(Settings, ApplyBrightness) {
  // The table starts all zero, so the identity check after brightness 50 proves that every entry
  // was written.
  BrightnessTable table{};
  applyBrightness(50, table);
  for (int i = 0; i < 256; ++i) EXPECT_EQ(table[i], i);

  // Brightness 0 raises to the power 2 and rounds: 255 * (128 / 255)^2 = 64.25 gives 64, and 200
  // gives 156.86, so 157.
  applyBrightness(0, table);   // exponent 2
  EXPECT_EQ(table[128], 64);   // 64.25
  EXPECT_EQ(table[200], 157);  // 156.86
  const BrightnessTable darkest = table;
  // Values below 0 clamp to 0 and must leave the table exactly as brightness 0 filled it.
  applyBrightness(-20, table);
  EXPECT_EQ(table, darkest);

  // Brightness 100 uses the square root: 255 * sqrt(1 / 255) = 15.97 gives 16, so the darkest step
  // after black becomes clearly visible.
  applyBrightness(100, table);  // exponent 0.5
  EXPECT_EQ(table[1], 16);      // 15.97
  EXPECT_EQ(table[64], 128);    // 127.75
  const BrightnessTable brightest = table;
  applyBrightness(130, table);
  EXPECT_EQ(table, brightest);

  // For every tested level, black and white stay fixed and the table never decreases, so no two
  // inputs swap order.
  for (const std::int32_t brightness : {0, 25, 75, 100}) {
    applyBrightness(brightness, table);
    EXPECT_EQ(table[0], 0) << brightness;
    EXPECT_EQ(table[255], 255) << brightness;
    for (int i = 1; i < 256; ++i) EXPECT_LE(table[i - 1], table[i]) << brightness << " at " << i;
  }
}

// The gain is the square of the clamped percentage over 100: 50 gives 0.25, 10 gives 0.01, and
// anything at or below 0 gives silence.
TEST(Settings, VolumeGain) {
  EXPECT_EQ(volumeGain(100), 1.0f);
  EXPECT_EQ(volumeGain(50), 0.25f);
  EXPECT_EQ(volumeGain(0), 0.0f);
  EXPECT_EQ(volumeGain(-3), 0.0f);
  EXPECT_EQ(volumeGain(130), 1.0f);
  EXPECT_EQ(volumeGain(INT_MIN), 0.0f);
  // A float comparison with tolerance is used here because 0.01 has no exact binary value, while
  // the other results are exact.
  EXPECT_FLOAT_EQ(volumeGain(10), 0.01f);
}

}  // namespace
}  // namespace halvex
