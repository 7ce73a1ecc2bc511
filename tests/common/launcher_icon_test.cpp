// The launcher's window icon: every size a desktop picks from, each showing
// the shield with its letter where the SVG image draws them.

#include "common/launcher_icon.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace halvex {
namespace {

using Rgba = std::array<int, 4>;

Rgba pixelAt(const krv::platform::IconPicture& icon, double x, double y) {
  const int px = static_cast<int>(x * icon.width / 64.0);
  const int py = static_cast<int>(y * icon.height / 64.0);
  const std::size_t at = (static_cast<std::size_t>(py) * icon.width + px) * 4;
  return {icon.rgba[at], icon.rgba[at + 1], icon.rgba[at + 2], icon.rgba[at + 3]};
}

TEST(LauncherIcons, EverySizeShowsTheShieldAndItsLetter) {
  const std::vector<krv::platform::IconPicture> icons = launcherIcons();
  std::vector<int> sizes;
  for (const krv::platform::IconPicture& icon : icons) {
    SCOPED_TRACE(icon.width);
    sizes.push_back(icon.width);
    ASSERT_EQ(icon.height, icon.width);
    ASSERT_EQ(icon.rgba.size(), static_cast<std::size_t>(icon.width) * icon.height * 4);
    // Points of the 64-unit square of the SVG image and what lies there.
    const struct {
      double x;
      double y;
      Rgba colour;
    } points[] = {
        {1, 1, {0, 0, 0, 0}},                // outside the shield
        {62, 62, {0, 0, 0, 0}},
        {21, 40, {255, 255, 255, 255}},      // the letter's stem
        {52, 22, {150, 20, 30, 255}},        // the shield beside the letter
        {32, 4, {70, 10, 15, 255}},          // the rim
    };
    for (const auto& point : points) {
      EXPECT_EQ(pixelAt(icon, point.x, point.y), point.colour) << point.x << ", " << point.y;
    }
  }
  EXPECT_EQ(sizes, (std::vector<int>{16, 32, 48, 64, 128}));
}

}  // namespace
}  // namespace halvex
