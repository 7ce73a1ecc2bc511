// The build step that packs a program's embedded data: writes the bundle
// (layout in platform/embedded_data.h) and a source file that links it in
// with the assembler's .incbin.
//
//   korvel-pack-data <bundle> <source> {<type> <name> <language> <file>}...
//
// type is RCDATA or a number; the entries keep the order given. The source
// names the bundle's digest, so that a compiler cache never hands out an
// object of an older bundle.

#include <cstdint>
#include <cstdio>
#include <exception>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/embedded_data.h"
#include "platform/sha256.h"

namespace {

namespace layout = krv::platform::bundle_layout;
using Bytes = std::vector<std::uint8_t>;

// One entry from the command line, in the given order: type, name, language and the file's bytes.
struct Entry {
  std::uint32_t type = 0;
  std::string name;
  std::uint32_t language = 0;
  Bytes bytes;
};

// Reads the whole file as bytes and throws if it cannot be opened.
Bytes readWhole(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("Datei nicht lesbar: " + path);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

// Truncates any old file; the flush check turns a failed write into an exception.
void writeWhole(const std::string& path, const void* data, std::size_t size) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
  if (!out.flush()) throw std::runtime_error("Datei nicht schreibbar: " + path);
}

// std::stoul throws its own exception when no number starts the text; the used count rejects
// trailing text such as 12x, and the bound keeps the value in 32 bits where unsigned long is
// wider.
std::uint32_t number(const std::string& text) {
  std::size_t used = 0;
  const unsigned long value = std::stoul(text, &used);
  if (used != text.size() || value > 0xFFFFFFFFul) throw std::runtime_error("keine Zahl: " + text);
  return static_cast<std::uint32_t>(value);
}

// Little-endian: 0x01020304 is written as the bytes 04 03 02 01.
void putWord(Bytes& out, std::size_t at, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) out[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

Bytes pack(const std::vector<Entry>& entries) {
  // The header and one zeroed record per entry come first, and each entry's bytes are appended
  // after them.
  Bytes bundle(layout::kHeaderSize + entries.size() * layout::kRecordSize, 0);
  std::copy(layout::kMagic.begin(), layout::kMagic.end(), bundle.begin());
  putWord(bundle, 4, layout::kVersion);
  putWord(bundle, 8, static_cast<std::uint32_t>(entries.size()));
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const Entry& entry = entries[i];
    // The record is zero-filled, so a name shorter than kNameSize keeps at least one zero byte
    // after it.
    if (entry.name.empty() || entry.name.size() >= layout::kNameSize) {
      throw std::runtime_error("Name zu lang oder leer: " + entry.name);
    }
    const std::size_t record = layout::kHeaderSize + i * layout::kRecordSize;
    putWord(bundle, record, entry.type);
    putWord(bundle, record + 4, entry.language);
    // Offset of this entry's bytes, taken before they are appended: with header H and record size
    // R, the first of two entries starts at H + 2R and the second at H + 2R + the first's length.
    putWord(bundle, record + 8, static_cast<std::uint32_t>(bundle.size()));
    putWord(bundle, record + 12, static_cast<std::uint32_t>(entry.bytes.size()));
    const krv::platform::Sha256Digest digest = krv::platform::sha256(entry.bytes);
    std::copy(digest.begin(), digest.end(), bundle.begin() + record + layout::kDigestAt);
    std::copy(entry.name.begin(), entry.name.end(), bundle.begin() + record + layout::kNameAt);
    bundle.insert(bundle.end(), entry.bytes.begin(), entry.bytes.end());
    // Offsets and sizes are stored as 32-bit words, so the bundle may not grow past that.
    if (bundle.size() > 0xFFFFFFFFu) throw std::runtime_error("Bündel größer als 4 GB");
  }
  return bundle;
}

std::string linkingSource(const std::string& bundlePath, const Bytes& bundle) {
  // The digest put into the text makes the source change whenever the bundle does.
  const std::string digest = krv::platform::sha256Hex(krv::platform::sha256(bundle));
  return "// Made by korvel-pack-data: links in the embedded data bundle.\n"
         "asm(R\"(\n"
         "# bundle sha256 " + digest + "\n"
         "  .section .rodata.korvel_embedded_data,\"a\"\n"
         "  .balign 16\n"
         "  .globl korvel_embedded_data_begin\n"
         "korvel_embedded_data_begin:\n"
         "  .incbin \"" + bundlePath + "\"\n"
         "  .globl korvel_embedded_data_end\n"
         "korvel_embedded_data_end:\n"
         "  .previous\n"
         ")\");\n";
}

}  // namespace

int main(int argc, char** argv) {
  try {
    // Two paths followed by groups of four arguments: argc is 3 + 4k.
    if (argc < 3 || (argc - 3) % 4 != 0) {
      throw std::runtime_error("Aufruf: korvel-pack-data <Bündel> <Quelle> {<Typ> <Name> <Sprache> <Datei>}...");
    }
    std::vector<Entry> entries;
    for (int i = 3; i < argc; i += 4) {
      const std::string type = argv[i];
      // RCDATA maps to kEmbeddedRawData; any other type and the language must be numbers.
      entries.push_back({type == "RCDATA" ? krv::platform::kEmbeddedRawData : number(type), argv[i + 1],
                         number(argv[i + 2]), readWhole(argv[i + 3])});
    }
    const Bytes bundle = pack(entries);
    // The bundle is written before the source that includes it.
    writeWhole(argv[1], bundle.data(), bundle.size());
    const std::string source = linkingSource(argv[1], bundle);
    writeWhole(argv[2], source.data(), source.size());
    return 0;
  } catch (const std::exception& error) {
    // Any failure while reading, packing or writing ends here with exit code 1.
    std::fprintf(stderr, "korvel-pack-data: %s\n", error.what());
    return 1;
  }
}
