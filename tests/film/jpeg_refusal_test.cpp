// Every refusal of the decoder, from hand-edited copies of the fixtures and
// hand-made files; after each, the output is untouched and the decoder
// decodes the next good picture.

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "engine/film/jpeg_decoder.h"
#include "tests/film/jpeg_test_support.h"
#include "tests/formats/allocation_probe.h"
#include "tests/kit/jpeg_writer.h"
#include "tests/kit/messages.h"

namespace halvex {
namespace {

using test::Bytes;
using test::inserted;
using test::patched;

// One case: a label for the trace, the whole file handed to a fresh decoder, and the exact message
// its exception must carry.
struct Refusal {
  std::string what;
  Bytes file;
  std::string message;
};

// Offsets into a segment: the 0xFF, then code, two length bytes, contents.
constexpr std::size_t kContents = 4;

// A one-block grey picture made by the kit with these tables and coded data.
Bytes handMade(const kit::JpegHuffmanSpec& dc, const kit::JpegHuffmanSpec& ac, const Bytes& coded) {
  kit::JpegPicture p;
  p.quantTables = {{}};
  p.quantTables[0].fill(1);
  p.dc = dc;
  p.ac = ac;
  p.codedData = coded;
  return kit::jpegFile(p);
}

// Offsets are found from the markers in the fixtures, so each patch follows the fixture's own
// segment layout.
std::vector<Refusal> refusals() {
  const Bytes grey = test::jpegFixture("grey_17x9.jpg");
  const Bytes colour = test::jpegFixture("c420_17x9.jpg");
  // Frame header contents are precision, height (2 bytes), width (2), component count, then three
  // bytes per component (id, H/V nibbles, table), so sof + 1 is the height, sof + 3 the width, sof
  // + 5 the count and sof + 7 the first component's sampling byte.
  const std::size_t sof = kit::jpegMarkerOffset(grey, 0xC0) + kContents;  // precision
  const std::size_t colourSof = kit::jpegMarkerOffset(colour, 0xC0) + kContents;
  const std::size_t dqt = kit::jpegMarkerOffset(grey, 0xDB);
  const std::size_t dht = kit::jpegMarkerOffset(grey, 0xC4);
  // Scan header contents are Ns, then per component its id and a byte of DC table (high nibble)
  // and AC table (low nibble), then Ss, Se and Ah/Al.
  const std::size_t sos = kit::jpegMarkerOffset(grey, 0xDA) + kContents;  // Ns
  const std::size_t sosEnd = sos + 1 + 2;                                 // Ss of one component

  // Runs of 15 zeros and a coefficient, k: 1 → 17 → 33 → 49 → 65; as short
  // codes (found with their value in one look) and as 16-bit ones.
  auto longRun = [](const kit::JpegHuffmanSpec& ac) {
    // DC category 0 needs no extra bits; each 0xF1 (run 15, size 1) is followed by its single
    // magnitude bit, so the fourth coefficient falls at k 64.
    kit::JpegBitWriter writer(kit::jpegLuminanceDc(), ac);
    writer.dcCode(0);
    for (int i = 0; i < 4; ++i) {
      writer.acCode(0xF1);
      writer.bits(1, 1);
    }
    writer.pad();
    return handMade(kit::jpegLuminanceDc(), ac, writer.bytes());
  };
  // Category 12 has a code only in the every-value table; its 12 extra bits follow.
  kit::JpegBitWriter bigDc(kit::jpegEveryValue(), kit::jpegLuminanceAc());
  bigDc.dcCode(12);
  bigDc.bits(4095, 12);
  bigDc.pad();
  kit::JpegHuffmanSpec oneCode;  // "0" only: sixteen 1 bits match nothing
  oneCode.counts[0] = 1;
  oneCode.values = {0};
  kit::JpegHuffmanSpec tooMany;  // three codes of one bit
  tooMany.counts[0] = 3;
  tooMany.values = {0, 1, 2};

  // 0x2001 is 8193, written big-endian.
  Bytes widthTooBig = patched(grey, sof + 3, {0x20, 0x01});  // 8193
  Bytes heightTooBig = patched(grey, sof + 1, {0x20, 0x01});
  // Height and width both become 65535.
  Bytes giant = patched(grey, sof + 1, {0xFF, 0xFF, 0xFF, 0xFF});

  // In "length 1" the length field counts its own two bytes, so 1 is below any real segment;
  // "frame header cut short" gives length 8, which leaves six content bytes and no component
  // entries; "DHT 258 codes" raises the count of 16-bit codes to 246 beside the 12 codes the
  // fixture's table already has; "factor 3 under 4" gives luma 4 × 4 and chroma 3 × 3; "restart
  // without RST" inserts a DRI of interval 1 after SOI, so a restart marker is due after the first
  // of the 17 × 9 grey picture's 3 × 2 blocks.
  return {
      {"three bytes", {0xFF, 0xD8, 0xFF}, "JPEG: SOI fehlt"},
      {"no SOI", patched(grey, 1, {0xD9}), "JPEG: SOI fehlt"},
      {"stray byte", inserted(grey, dqt, {0x00}), "JPEG: Marker erwartet"},
      {"length 1", patched(grey, dqt + 2, {0x00, 0x01}), "JPEG: Segment über das Bildende"},
      {"segment past the end", Bytes(grey.begin(), grey.begin() + std::ptrdiff_t(dht) + 10),
       "JPEG: Segment über das Bildende"},
      {"marker at the end", Bytes{0xFF, 0xD8, 0xFF, 0xFF}, "ByteView::read außerhalb des Bereichs"},
      {"frame header cut short", patched(grey, sof - 2, {0x00, 0x08}), "ByteView::read außerhalb des Bereichs"},
      {"progressive", test::jpegFixture("progressive_17x9.jpg"), "JPEG: nur Baseline (Marker 194)"},
      {"arithmetic", test::jpegFixture("arithmetic_17x9.jpg"), "JPEG: nur Baseline (Marker 201)"},
      {"DQT table 4", patched(grey, dqt + kContents, {0x04}), "JPEG: DQT-Tabelle über 3"},
      {"no scan", kit::jpegWithoutSegments(grey, 0xDA), "JPEG: kein Scan"},
      {"12 bits", patched(grey, sof, {12}), "JPEG: nur 8 Bit Genauigkeit"},
      {"height 0", patched(grey, sof + 1, {0, 0}), "JPEG: Bildmaß 0 (DNL nicht unterstützt)"},
      {"width 0", patched(grey, sof + 3, {0, 0}), "JPEG: Bildmaß 0 (DNL nicht unterstützt)"},
      {"width 8193", widthTooBig, "JPEG: Bild zu groß"},
      {"height 8193", heightTooBig, "JPEG: Bild zu groß"},
      {"65535 square", giant, "JPEG: Bild zu groß"},
      {"2 components", patched(colour, colourSof + 5, {2}), "JPEG: nur 1 oder 3 Komponenten"},
      {"4 components", patched(colour, colourSof + 5, {4}), "JPEG: nur 1 oder 3 Komponenten"},
      {"H 0", patched(grey, sof + 7, {0x01}), "JPEG: Komponente ungültig"},
      {"H 5", patched(grey, sof + 7, {0x51}), "JPEG: Komponente ungültig"},
      {"V 5", patched(grey, sof + 7, {0x15}), "JPEG: Komponente ungültig"},
      {"table 4", patched(grey, sof + 8, {4}), "JPEG: Komponente ungültig"},
      {"factor 3 under 4", patched(patched(colour, colourSof + 7, {0x44}), colourSof + 10, {0x33}),
       "JPEG: Abtastfaktoren nicht ganzzahlig"},
      {"factor 1 under 3", patched(colour, colourSof + 7, {0x33}), "JPEG: Abtastverhältnis 3 nicht unterstützt"},
      {"DHT class 2", patched(grey, dht + kContents, {0x20}), "JPEG: DHT-Klasse oder -Nummer ungültig"},
      {"DHT number 4", patched(grey, dht + kContents, {0x04}), "JPEG: DHT-Klasse oder -Nummer ungültig"},
      {"DHT 258 codes", patched(grey, dht + kContents + 16, {246}), "JPEG: DHT mit über 256 Codes"},
      {"codes too long", handMade(tooMany, kit::jpegLuminanceAc(), {0}), "JPEG: DHT-Codes passen nicht in ihre Länge"},
      {"SOS before SOF", kit::jpegWithoutSegments(grey, 0xC0), "JPEG: SOS vor SOF"},
      {"SOS of no component", patched(grey, sos, {0}), "JPEG: SOS mit ungültiger Komponentenzahl"},
      {"SOS of 2 components", patched(grey, sos, {2}), "JPEG: SOS mit ungültiger Komponentenzahl"},
      {"unknown component", patched(grey, sos + 1, {9}), "JPEG: SOS nennt unbekannte Komponente"},
      {"DC table 4", patched(grey, sos + 2, {0x40}), "JPEG: Huffman-Tabelle fehlt"},
      {"AC table 4", patched(grey, sos + 2, {0x04}), "JPEG: Huffman-Tabelle fehlt"},
      {"AC table 1 undefined", patched(grey, sos + 2, {0x01}), "JPEG: Huffman-Tabelle fehlt"},
      {"quantisation table 1 undefined", patched(grey, sof + 8, {1}), "JPEG: Quantisierungstabelle fehlt"},
      {"Ss 1", patched(grey, sosEnd, {1}), "JPEG: nur sequenzielle Scans (Ss 0, Se 63, Ah/Al 0)"},
      {"Se 62", patched(grey, sosEnd + 1, {62}), "JPEG: nur sequenzielle Scans (Ss 0, Se 63, Ah/Al 0)"},
      {"Al 1", patched(grey, sosEnd + 2, {1}), "JPEG: nur sequenzielle Scans (Ss 0, Se 63, Ah/Al 0)"},
      {"restart without RST", inserted(grey, 2, {0xFF, 0xDD, 0x00, 0x04, 0x00, 0x01}), "JPEG: Restart-Marker fehlt"},
      {"invalid code", handMade(oneCode, kit::jpegLuminanceAc(), {0xFF, 0x00, 0xFF, 0x00, 0xFF, 0x00}),
       "JPEG: ungültiger Huffman-Code"},
      {"DC category 12", handMade(kit::jpegEveryValue(), kit::jpegLuminanceAc(), bigDc.bytes()),
       "JPEG: DC-Kategorie über 11"},
      {"AC run past the block, short codes", longRun(kit::jpegEveryValue()), "JPEG: AC-Lauf über das Blockende"},
      {"AC run past the block, long codes", longRun(kit::jpegLuminanceAc()), "JPEG: AC-Lauf über das Blockende"},
  };
}

// A fresh decoder per case, so no table from an earlier case can be relied on; the output must
// keep its seven sentinel pixels on refusal, and the same decoder must then decode a good picture
// exactly as a decoder that never failed.
TEST(JpegRefusal, EveryMessageLeavesOutputAndDecoderIntact) {
  const Bytes good = test::jpegFixture("c420_64x48.jpg");
  std::vector<std::uint32_t> expected;
  JpegDecoder().decode(good.data(), good.size(), expected);
  // Seven pixels of one colour cannot be the result of decoding any fixture here, so any write to
  // the output shows.
  const std::vector<std::uint32_t> earlier(7, 0x123456);
  for (const Refusal& r : refusals()) {
    SCOPED_TRACE(r.what);
    JpegDecoder decoder;  // as for a film's first picture: no tables yet
    std::vector<std::uint32_t> out = earlier;
    EXPECT_EQ(kit::messageOf([&] { decoder.decode(r.file.data(), r.file.size(), out); }), r.message);
    EXPECT_EQ(out, earlier);
    decoder.decode(good.data(), good.size(), out);
    EXPECT_EQ(out, expected);
  }
}

// A frame header of 65535 × 65535 would want gigabytes of planes and pixels:
// it is refused before anything of its size is allocated. An owner may lower
// the limit.
TEST(JpegRefusal, SizeLimitComesBeforeAllocation) {
  // Only the height and width are patched to 0xFFFF; the rest of the file stays valid, so the size
  // check is what refuses it.
  Bytes giant = test::jpegFixture("c420_64x48.jpg");
  giant = patched(giant, kit::jpegMarkerOffset(giant, 0xC0) + kContents + 1, {0xFF, 0xFF, 0xFF, 0xFF});
  JpegDecoder decoder;
  std::vector<std::uint32_t> out;
  {
    test::AllocationProbe probe;
    EXPECT_EQ(kit::messageOf([&] { decoder.decode(giant.data(), giant.size(), out); }), "JPEG: Bild zu groß");
    // The probe records the largest single allocation during the refused decode; 4096 bytes is far
    // below one plane of 65535 × 65535.
    EXPECT_LT(probe.largest(), 4096u);
  }

  const Bytes picture = test::jpegFixture("c420_64x48.jpg");
  // The picture is 64 × 48, so a limit of 64 takes it and 63 refuses it by its width.
  decoder.setMaxSide(64);
  EXPECT_NO_THROW(decoder.decode(picture.data(), picture.size(), out));
  decoder.setMaxSide(63);
  EXPECT_EQ(kit::messageOf([&] { decoder.decode(picture.data(), picture.size(), out); }), "JPEG: Bild zu groß");
  decoder.setMaxSide(100000);  // never above the decoder's own limit
  EXPECT_EQ(kit::messageOf([&] { decoder.decode(giant.data(), giant.size(), out); }), "JPEG: Bild zu groß");
}

}  // namespace
}  // namespace halvex
