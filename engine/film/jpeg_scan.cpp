// Decoding the scans of a JPEG picture into the components' sample planes.

#include <algorithm>
#include <cstring>

#include "engine/film/jpeg_bit_reader.h"
#include "engine/film/jpeg_decoder.h"
#include "engine/formats/format_error.h"
#include "engine/film/jpeg_avx2.h"
#include "engine/film/jpeg_tables.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace halvex {

struct JpegDecoder::Scan {
  int count = 0;
  std::array<JpegComponent*, 4> components{};
  // Per scan component: its tables, fetched once.
  std::array<const JpegHuffmanTable*, 4> dc{};
  std::array<const JpegHuffmanTable*, 4> ac{};
  std::array<const std::uint16_t*, 4> quant{};
  // Whether the values of the fast AC lookup times the quantisation table
  // can leave 16 bits (and must be limited).
  std::array<bool, 4> limitFastAc{};
};

namespace {

// Zeros a block of coefficients with eight plain stores, written out: as a
// loop or an initialiser the compiler makes a string instruction of it,
// which takes longer to start than the stores take.
inline void clearBlock(std::int16_t* coefficients) {
#if defined(__SSE2__)
  auto* rows = reinterpret_cast<__m128i*>(coefficients);
  const __m128i zero = _mm_setzero_si128();
  _mm_store_si128(rows, zero);
  _mm_store_si128(rows + 1, zero);
  _mm_store_si128(rows + 2, zero);
  _mm_store_si128(rows + 3, zero);
  _mm_store_si128(rows + 4, zero);
  _mm_store_si128(rows + 5, zero);
  _mm_store_si128(rows + 6, zero);
  _mm_store_si128(rows + 7, zero);
#else
  std::fill_n(coefficients, 64, std::int16_t{0});
#endif
}

// Blocks on their way to the IDCT. Where the CPU takes two blocks at once,
// a block waits for the next one (or for the end of the scan); else each
// goes at once.
class IdctQueue {
 public:
  IdctQueue() : pairs_(hasAvx2()), factors_(idct::factors()) {}
  IdctQueue(const IdctQueue&) = delete;
  IdctQueue& operator=(const IdctQueue&) = delete;

  // Cleared room for the coefficients of the next block.
  std::int16_t* next() {
    std::int16_t* coefficients = blocks_[waiting_ ? 1 : 0];
    clearBlock(coefficients);
    return coefficients;
  }

  // The block decoded into next()'s room goes to out.
  void add(std::uint8_t* out, std::size_t stride) {
    if (!pairs_) {
      JpegDecoder::inverseDct(blocks_[0], out, stride);
    } else if (!waiting_) {
      waitingOut_ = out;
      waitingStride_ = stride;
      waiting_ = true;
    } else {
      idct::inverseDctPairAvx2(factors_, blocks_[0], waitingOut_, waitingStride_, blocks_[1], out, stride);
      waiting_ = false;
    }
  }

  // The waiting block, if any, goes too.
  void flush() {
    if (waiting_) JpegDecoder::inverseDct(blocks_[0], waitingOut_, waitingStride_);
    waiting_ = false;
  }

 private:
  alignas(32) std::int16_t blocks_[2][64];
  const bool pairs_;
  const idct::Factors& factors_;
  bool waiting_ = false;
  std::uint8_t* waitingOut_ = nullptr;
  std::size_t waitingStride_ = 0;
};

// Decodes one block into its place in the component's plane, through the
// queue unless it has its DC term alone. The reader is worked on as a local
// copy, which the compiler keeps in registers. Without kLimitFastAc the
// values of the fast AC lookup times their factors are known to fit into
// 16 bits.
template <bool kLimitFastAc>
inline void decodeBlock(JpegBitReader& scanReader, const JpegHuffmanTable& dcTable, const JpegHuffmanTable& acTable,
                        const std::uint16_t* quant, const JpegTables& tables, JpegComponent& component,
                        int blockColumn, int blockRow, IdctQueue& idcts) {
  std::int16_t* const coefficients = idcts.next();
  JpegBitReader reader = scanReader;

  reader.ensureBits();
  const int category = reader.decodeHuffman(dcTable);
  if (category > 11) failFormat("JPEG: DC-Kategorie über 11");
  const std::int32_t difference = reader.receiveExtended(category);
  component.predictor =
      static_cast<std::int32_t>(static_cast<std::uint32_t>(component.predictor) + static_cast<std::uint32_t>(difference));
  coefficients[0] = limit16(std::int64_t{component.predictor} * quant[0]);

  bool onlyDc = true;
  for (int k = 1; k < 64;) {
    reader.ensureBits();
    const std::int32_t fast = acTable.fastAc[reader.peek<JpegHuffmanTable::kFastAcBits>()];
    if (fast != 0) {  // code and value in one look
      reader.skip(fast & 0xFF);
      k += (fast >> 8) & 0x7F;
      if (k > 63) {
        if (((fast >> 8) & 0x7F) == JpegHuffmanTable::kFastAcEndOfBlock) break;
        failFormat("JPEG: AC-Lauf über das Blockende");
      }
      const std::int32_t product = (fast >> 16) * std::int32_t{quant[k]};
      coefficients[tables.deZigzag[k]] = kLimitFastAc ? limit16(product) : static_cast<std::int16_t>(product);
      onlyDc = false;
      ++k;
      continue;
    }
    const int rs = reader.decodeHuffman(acTable);
    const int size = rs & 15;
    const int run = rs >> 4;
    if (size == 0) {
      if (run != 15) break;
      k += 16;
      continue;
    }
    k += run;
    if (k > 63) failFormat("JPEG: AC-Lauf über das Blockende");
    coefficients[tables.deZigzag[k]] = limit16(std::int64_t{reader.receiveExtended(size)} * quant[k]);
    onlyDc = false;
    ++k;
  }
  scanReader = reader;

  const std::size_t stride = component.stride();
  std::uint8_t* out = component.plane.data() + static_cast<std::size_t>(blockRow) * 8 * stride +
                      static_cast<std::size_t>(blockColumn) * 8;
  if (onlyDc) {
    // Every column holds its first term alone, and so does every row of
    // the column results: one sample value for the whole block.
    const std::int32_t t = tables.idct[0][0];
    const std::int32_t column = limit16((t * coefficients[0] + 1024) >> 11);
    const std::int32_t sample = std::clamp(((t * column + 16384) >> 15) + 128, 0, 255);
    for (int y = 0; y < 8; ++y) std::memset(out + y * stride, sample, 8);
    return;
  }
  idcts.add(out, stride);
}

}  // namespace

std::uint32_t JpegDecoder::decodeScan(ByteView file, ByteView contents, std::uint32_t position) {
  if (!frameDefined_) failFormat("JPEG: SOS vor SOF");
  Scan scan;
  scan.count = contents.readU8(0);
  if (scan.count == 0 || scan.count > componentCount_) failFormat("JPEG: SOS mit ungültiger Komponentenzahl");
  for (int i = 0; i < scan.count; ++i) {
    const int id = contents.readU8(1 + 2 * i);
    const std::uint8_t tdTa = contents.readU8(2 + 2 * i);
    JpegComponent* found = nullptr;
    for (int c = 0; c < componentCount_; ++c) {
      if (components_[c].id == id) found = &components_[c];  // the last one when ids repeat
    }
    if (found == nullptr) failFormat("JPEG: SOS nennt unbekannte Komponente");
    const int td = tdTa >> 4;
    const int ta = tdTa & 15;
    if (td > 3 || ta > 3 || !dcTables_[td].defined || !acTables_[ta].defined) {
      failFormat("JPEG: Huffman-Tabelle fehlt");
    }
    if (!quantDefined_[found->quantTable]) failFormat("JPEG: Quantisierungstabelle fehlt");
    found->dcTable = td;
    found->acTable = ta;
    found->predictor = 0;
    found->scanned = true;
    scan.components[i] = found;
    scan.dc[i] = &dcTables_[td];
    scan.ac[i] = &acTables_[ta];
    scan.quant[i] = quant_[found->quantTable].data();
    const std::uint16_t largest = *std::max_element(quant_[found->quantTable].begin(), quant_[found->quantTable].end());
    scan.limitFastAc[i] = std::int32_t{largest} * ((1 << JpegHuffmanTable::kFastAcSize) - 1) > 32767;
  }
  const int at = 1 + 2 * scan.count;
  if (contents.readU8(at) != 0 || contents.readU8(at + 1) != 63 || contents.readU8(at + 2) != 0) {
    failFormat("JPEG: nur sequenzielle Scans (Ss 0, Se 63, Ah/Al 0)");
  }

  JpegBitReader reader(file.data, file.size, position);
  decodeMcus(scan, reader);
  return reader.scanEnd();
}

void JpegDecoder::decodeMcus(const Scan& scan, JpegBitReader& reader) {
  const JpegTables& tables = jpegTables();
  int columns = mcuColumns_;
  int rows = mcuRows_;
  if (scan.count == 1) {
    // One component alone: its blocks row by row over the part of the plane
    // that covers the picture.
    const JpegComponent& c = *scan.components[0];
    columns = (((width_ * c.h + maxH_ - 1) / maxH_) + 7) / 8;
    rows = (((height_ * c.v + maxV_ - 1) / maxV_) + 7) / 8;
  }

  // One block of scan component i, with or without limiting the fast AC
  // values.
  IdctQueue idcts;
  const auto decodeAnyBlock = [&scan, &tables, &idcts](int i, JpegBitReader& reader, int blockColumn, int blockRow) {
    if (scan.limitFastAc[i]) {
      decodeBlock<true>(reader, *scan.dc[i], *scan.ac[i], scan.quant[i], tables, *scan.components[i], blockColumn,
                        blockRow, idcts);
    } else {
      decodeBlock<false>(reader, *scan.dc[i], *scan.ac[i], scan.quant[i], tables, *scan.components[i], blockColumn,
                         blockRow, idcts);
    }
  };

  std::uint32_t countdown = restartInterval_;
  for (int row = 0; row < rows; ++row) {
    for (int column = 0; column < columns; ++column) {
      if (restartInterval_ != 0) {
        if (countdown == 0) {
          reader.restart();
          for (int c = 0; c < componentCount_; ++c) components_[c].predictor = 0;
          countdown = restartInterval_;
        }
        --countdown;
      }
      if (scan.count == 1) {
        decodeAnyBlock(0, reader, column, row);
        continue;
      }
      for (int i = 0; i < scan.count; ++i) {
        const JpegComponent& c = *scan.components[i];
        for (int v = 0; v < c.v; ++v) {
          for (int h = 0; h < c.h; ++h) decodeAnyBlock(i, reader, column * c.h + h, row * c.v + v);
        }
      }
    }
  }
  idcts.flush();
}

}  // namespace halvex
