// From the sample planes to 32-bit pixels 0x00RRGGBB: grey as it is, YCbCr
// through the colour tables. Each component's sample for pixel (x, y) is the
// one at (x >> its horizontal shift, y >> its vertical shift); the chroma
// terms are worked out once per chroma sample, and the sums are limited to
// 0..255 by saturating packs, 16 pixels at a time.

#include <algorithm>

#include "engine/film/jpeg_chroma.h"
#include "engine/film/jpeg_decoder.h"
#include "engine/film/jpeg_tables.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace halvex {

namespace {

// The chroma terms (jpeg_chroma.h), one per output pixel, when Cb and Cr
// are sampled differently across.
void spreadChromaTerms(const JpegTables& t, const std::uint8_t* cb, int cbShift, const std::uint8_t* cr, int crShift,
                       int width, std::int16_t* red, std::int16_t* green, std::int16_t* blue) {
  for (int x = 0; x < width; ++x) {
    const std::uint8_t b = cb[x >> cbShift];
    const std::uint8_t r = cr[x >> crShift];
    red[x] = static_cast<std::int16_t>(t.crToR[r]);
    green[x] = static_cast<std::int16_t>((t.cbToG[b] + t.crToG[r]) >> 16);
    blue[x] = static_cast<std::int16_t>(t.cbToB[b]);
  }
}

std::uint32_t limit255(int value) { return static_cast<std::uint32_t>(std::clamp(value, 0, 255)); }

// One output row from its luma and the chroma terms, each term serving
// 1 << kShift pixels (kShift 0 or 1).
template <int kShift>
void colourRow(const std::uint8_t* luma, const std::int16_t* red, const std::int16_t* green, const std::int16_t* blue,
               int width, std::uint32_t* out) {
  int x = 0;
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128();
  auto terms = [](const std::int16_t* row, int x, __m128i& low, __m128i& high) {
    if constexpr (kShift == 0) {
      low = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + x));
      high = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + x + 8));
    } else {
      const __m128i eight = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + x / 2));
      low = _mm_unpacklo_epi16(eight, eight);
      high = _mm_unpackhi_epi16(eight, eight);
    }
  };
  // Luma plus a term, limited to 0..255 by the saturating pack.
  auto channel = [&](__m128i lumaLow, __m128i lumaHigh, const std::int16_t* row, int x) {
    __m128i low;
    __m128i high;
    terms(row, x, low, high);
    return _mm_packus_epi16(_mm_add_epi16(lumaLow, low), _mm_add_epi16(lumaHigh, high));
  };
  for (; x + 16 <= width; x += 16) {
    const __m128i y = _mm_loadu_si128(reinterpret_cast<const __m128i*>(luma + x));
    const __m128i yLow = _mm_unpacklo_epi8(y, zero);
    const __m128i yHigh = _mm_unpackhi_epi8(y, zero);
    const __m128i r = channel(yLow, yHigh, red, x);
    const __m128i g = channel(yLow, yHigh, green, x);
    const __m128i b = channel(yLow, yHigh, blue, x);
    const __m128i bgLow = _mm_unpacklo_epi8(b, g);
    const __m128i bgHigh = _mm_unpackhi_epi8(b, g);
    const __m128i r0Low = _mm_unpacklo_epi8(r, zero);
    const __m128i r0High = _mm_unpackhi_epi8(r, zero);
    auto* o = reinterpret_cast<__m128i*>(out + x);
    _mm_storeu_si128(o, _mm_unpacklo_epi16(bgLow, r0Low));
    _mm_storeu_si128(o + 1, _mm_unpackhi_epi16(bgLow, r0Low));
    _mm_storeu_si128(o + 2, _mm_unpacklo_epi16(bgHigh, r0High));
    _mm_storeu_si128(o + 3, _mm_unpackhi_epi16(bgHigh, r0High));
  }
#endif
  for (; x < width; ++x) {
    const int y = luma[x];
    const int i = x >> kShift;
    out[x] = limit255(y + red[i]) << 16 | limit255(y + green[i]) << 8 | limit255(y + blue[i]);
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

  // Terms per chroma sample where Cb and Cr share a horizontal shift of 0
  // or 1; else spread over the output row.
  const bool shared = cb.shiftH == cr.shiftH && cb.shiftH <= 1;
  const int termShift = shared ? cb.shiftH : 0;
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
      const std::uint8_t* cbSamples = cb.plane.data() + static_cast<std::size_t>(cbRow) * cb.stride();
      const std::uint8_t* crSamples = cr.plane.data() + static_cast<std::size_t>(crRow) * cr.stride();
      if (shared) {
        const int count = (width_ + (1 << termShift) - 1) >> termShift;
        jpegChromaTerms(cbSamples, crSamples, count, redRow_.data(), greenRow_.data(), blueRow_.data());
      } else {
        spreadChromaTerms(t, cbSamples, cb.shiftH, crSamples, cr.shiftH, width_, redRow_.data(), greenRow_.data(),
                          blueRow_.data());
      }
    }
    if (termShift == 0) {
      colourRow<0>(lumaSamples, redRow_.data(), greenRow_.data(), blueRow_.data(), width_, out);
    } else {
      colourRow<1>(lumaSamples, redRow_.data(), greenRow_.data(), blueRow_.data(), width_, out);
    }
  }
}

}  // namespace halvex
