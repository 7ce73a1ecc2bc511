// From the sample planes to 32-bit pixels 0x00RRGGBB: grey as it is, YCbCr
// through the colour tables. Each component's sample for pixel (x, y) is the
// one at (x >> its horizontal shift, y >> its vertical shift); the chroma
// terms of an output row are worked out once per chroma row.

#include <algorithm>

#include "engine/film/jpeg_decoder.h"
#include "engine/film/jpeg_tables.h"

namespace halvex {

namespace {

// The red, green and blue terms of one row of chroma samples, spread over
// the output row.
void chromaTerms(const JpegTables& t, const std::uint8_t* cb, int cbShift, const std::uint8_t* cr, int crShift,
                 int width, std::int16_t* red, std::int16_t* green, std::int16_t* blue) {
  if (cbShift == crShift) {
    const int repeat = 1 << cbShift;
    for (int x = 0, cx = 0; x < width; ++cx) {
      const auto r = static_cast<std::int16_t>(t.crToR[cr[cx]]);
      const auto g = static_cast<std::int16_t>((t.cbToG[cb[cx]] + t.crToG[cr[cx]]) >> 16);
      const auto b = static_cast<std::int16_t>(t.cbToB[cb[cx]]);
      for (const int end = std::min(x + repeat, width); x < end; ++x) {
        red[x] = r;
        green[x] = g;
        blue[x] = b;
      }
    }
    return;
  }
  for (int x = 0; x < width; ++x) {
    const std::uint8_t b = cb[x >> cbShift];
    const std::uint8_t r = cr[x >> crShift];
    red[x] = static_cast<std::int16_t>(t.crToR[r]);
    green[x] = static_cast<std::int16_t>((t.cbToG[b] + t.crToG[r]) >> 16);
    blue[x] = static_cast<std::int16_t>(t.cbToB[b]);
  }
}

std::uint32_t limit255(int value) { return static_cast<std::uint32_t>(std::clamp(value, 0, 255)); }

void colourRow(const std::uint8_t* luma, const std::int16_t* red, const std::int16_t* green,
               const std::int16_t* blue, int width, std::uint32_t* out) {
  for (int x = 0; x < width; ++x) {
    const int y = luma[x];
    out[x] = limit255(y + red[x]) << 16 | limit255(y + green[x]) << 8 | limit255(y + blue[x]);
  }
}

}  // namespace

void JpegDecoder::toPixels(std::vector<std::uint32_t>& output) {
  output.resize(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_));
  if (componentCount_ == 3) {
    toColourPixels(output.data());
    return;
  }
  const JpegComponent& grey = components_[0];
  for (int y = 0; y < height_; ++y) {
    const std::uint8_t* samples = grey.plane.data() + static_cast<std::size_t>(y) * grey.stride();
    std::uint32_t* out = output.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width_);
    for (int x = 0; x < width_; ++x) out[x] = samples[x] * 0x010101u;
  }
}

void JpegDecoder::toColourPixels(std::uint32_t* out) {
  const JpegTables& t = jpegTables();
  const JpegComponent& luma = components_[0];
  const JpegComponent& cb = components_[1];
  const JpegComponent& cr = components_[2];
  const auto width = static_cast<std::size_t>(width_);
  if (redRow_.size() < width) {
    lumaRow_.resize(width);
    redRow_.resize(width);
    greenRow_.resize(width);
    blueRow_.resize(width);
  }

  int cbRow = -1;
  int crRow = -1;
  for (int y = 0; y < height_; ++y, out += width) {
    const std::uint8_t* lumaSamples = luma.plane.data() + static_cast<std::size_t>(y >> luma.shiftV) * luma.stride();
    if (luma.shiftH != 0) {
      for (int x = 0; x < width_; ++x) lumaRow_[x] = lumaSamples[x >> luma.shiftH];
      lumaSamples = lumaRow_.data();
    }
    if ((y >> cb.shiftV) != cbRow || (y >> cr.shiftV) != crRow) {
      cbRow = y >> cb.shiftV;
      crRow = y >> cr.shiftV;
      chromaTerms(t, cb.plane.data() + static_cast<std::size_t>(cbRow) * cb.stride(), cb.shiftH,
                  cr.plane.data() + static_cast<std::size_t>(crRow) * cr.stride(), cr.shiftH, width_, redRow_.data(),
                  greenRow_.data(), blueRow_.data());
    }
    colourRow(lumaSamples, redRow_.data(), greenRow_.data(), blueRow_.data(), width_, out);
  }
}

}  // namespace halvex
