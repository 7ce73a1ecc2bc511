#pragma once
// One colour component of a JPEG frame and its decoded samples.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace halvex {

struct JpegComponent {
  int id = 0;
  int h = 1;  // sampling factors 1..4
  int v = 1;
  int quantTable = 0;  // 0..3
  int dcTable = 0;     // of the current scan
  int acTable = 0;
  std::int32_t predictor = 0;  // DC predictor, wraps around on hostile data
  int blocksPerLine = 0;
  int blockRows = 0;
  int shiftH = 0;  // log2 of largest H / H, and of largest V / V
  int shiftV = 0;
  // blocksPerLine × 8 samples wide, blockRows × 8 high.
  std::vector<std::uint8_t> plane;
  // Whether a scan of the current picture has written the plane; one that
  // none wrote is cleared before the pixels are made.
  bool scanned = false;

  std::size_t stride() const { return static_cast<std::size_t>(blocksPerLine) * 8; }
};

}  // namespace halvex
