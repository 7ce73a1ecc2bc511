// The credits tables read from halvex.exe: program files made by the kit's
// PE writer, broken one field at a time, through loadCreditsTable (the
// tables, or the one log line and the built-in list) and parseCreditsTables
// on their first tables; and two files made by a real Windows linker.

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "common/files.h"
#include "engine/core/data_root.h"
#include "engine/ui/credits/credits_tables.h"
#include "engine/formats/pe_sections.h"
#include "tests/kit/credits_exe.h"
#include "tests/kit/messages.h"
#include "tests/kit/temp_folder.h"
#include "tests/world/captured_log.h"

namespace halvex::test {
namespace {

using kit::ExeCreditsTables;
using kit::ExeStep;
using kit::PeImage;

// The start of the one log line written when the tables cannot be used; the reason follows it.
const std::string kFallback = "Abspann ohne Text, nur Bilder: ";
// Outside every section of the kit's files: below the image base.
constexpr std::int32_t kNowhere = 0x00100000;

// Two pictures and every kind of step, the operands at their limits.
ExeCreditsTables goodTables() {
  // The operands are at the limits that still pass: pictures at 0,479 and 639,0; picture steps 1
  // and -1; colour 255; the smallest int32; a 127-byte text. Each "bad" case below moves one value
  // one step past its limit.
  return {{{"burg", 0, 479}, {"ende", 639, 0}},
          {{0, 0, {}},
           {4, 1, {}},
           {2, 255, {}},
           {3, -2147483647 - 1, {}},
           {1, 0, {}},
           {6, 0, "Abspann"},
           {6, 0, std::string(127, 'x')},
           {0, 0, {}},
           {4, -1, {}},
           {5, 0, {}}}};
}

ExeCreditsTables withPicture(ExeCreditsTables tables, std::size_t i, kit::ExePicture picture) {
  // at() throws on an index outside the tables.
  tables.pictures.at(i) = std::move(picture);
  return tables;
}

ExeCreditsTables withStep(ExeCreditsTables tables, std::size_t i, ExeStep step) {
  tables.program.at(i) = std::move(step);
  return tables;
}

// count op-0 steps, then an op-5 end when end is set: 4095 plus the end make 4096 steps and pass,
// while 4096 without an end fail.
ExeCreditsTables lineFeedsOnly(std::size_t count, bool end) {
  ExeCreditsTables tables{{{"burg", 1, 2}}, std::vector<ExeStep>(count, ExeStep{0, 0, {}})};
  if (end) tables.program.push_back({5, 0, {}});
  return tables;
}

// Lists several tables so that empty tables placed before good ones can be tested.
struct ReaderCase {
  const char* name;
  std::vector<ExeCreditsTables> tables;  // the last is the one expected
  std::function<void(PeImage&)> change;  // of the file's fields; may be empty
  std::string failure;                   // loadCreditsTable's reason; empty: the tables are read
  std::string tablesFailure;             // parseCreditsTables on the first tables; empty: they parse or are not reached
};

// Lets gtest print a case by its name instead of its bytes.
void PrintTo(const ReaderCase& c, std::ostream* out) { *out << c.name; }

// Faults in the file's headers or sections fail the whole load with their own reason. A fault
// inside the tables only makes the search find nothing, and parseCreditsTables gives that fault's
// own reason. At most nine pictures are allowed, and a name without a picture file is caught only
// after the tables are read.
const ReaderCase kCases[] = {
    {"GoodTables", {goodTables()}, {}, "", ""},
    {"NoMz", {goodTables()}, [](PeImage& pe) { pe.dosMagic = "ZM"; }, "keine EXE", ""},
    {"NoPe", {goodTables()}, [](PeImage& pe) { pe.signature = std::string("PF\0\0", 4); }, "keine PE-Datei", ""},
    {"Pe32Plus", {goodTables()}, [](PeImage& pe) { pe.magic = 0x20B; }, "keine 32-Bit-PE-Datei", ""},
    {"HeaderOffsetBeyondTheFile", {goodTables()}, [](PeImage& pe) { pe.headerOffsetField = 0xFFFFFFFEu; },
     "ByteView::read außerhalb des Bereichs", ""},
    {"SectionPastTheEnd", {goodTables()}, [](PeImage& pe) { pe.sections.back().rawSize = pe.sections.back().bytes.size() + 1; },
     "ByteView::sub außerhalb des Bereichs", ""},
    {"SectionOffsetNearFourGigabytes", {goodTables()}, [](PeImage& pe) { pe.sections.back().rawOffset = 0xFFFFFFF0u; },
     "ByteView::sub außerhalb des Bereichs", ""},
    {"NoSections", {goodTables()}, [](PeImage& pe) { pe.sections.clear(); }, "Abspann-Tabellen nicht gefunden", ""},
    {"EmptyTablesBeforeGoodOnes", {{{}, {{5, 0, {}}}}, goodTables()}, {}, "", "Bildtabelle leer"},
    {"TenthPicture",
     {ExeCreditsTables{std::vector<kit::ExePicture>(10, {"burg", 0, 0}), {{5, 0, {}}}}},
     {},
     "Abspann-Tabellen nicht gefunden",
     "Bildtabelle ohne Ende"},
    {"NinePictures", {ExeCreditsTables{std::vector<kit::ExePicture>(9, {"burg", 0, 0}), {{5, 0, {}}}}}, {}, "", ""},
    {"NameWithFullStop", {withPicture(goodTables(), 1, {"ende.raw", 0, 0})}, {}, "Abspann-Tabellen nicht gefunden",
     "Eintrag der Bildtabelle passt nicht"},
    {"NameWithBackslash", {withPicture(goodTables(), 0, {"credit\\burg", 0, 0})}, {}, "Abspann-Tabellen nicht gefunden",
     "Eintrag der Bildtabelle passt nicht"},
    {"EmptyName", {withPicture(goodTables(), 0, {"", 0, 0})}, {}, "Abspann-Tabellen nicht gefunden",
     "Eintrag der Bildtabelle passt nicht"},
    {"X640", {withPicture(goodTables(), 0, {"burg", 640, 0})}, {}, "Abspann-Tabellen nicht gefunden",
     "Eintrag der Bildtabelle passt nicht"},
    {"YMinusOne", {withPicture(goodTables(), 0, {"burg", 0, -1})}, {}, "Abspann-Tabellen nicht gefunden",
     "Eintrag der Bildtabelle passt nicht"},
    {"TextOutsideEverySection", {withStep(goodTables(), 5, {kit::kExeRawWord, kNowhere, {}})}, {},
     "Abspann-Tabellen nicht gefunden", "Zeiger auf keine Zeichenkette"},
    {"TextOf128Bytes", {withStep(goodTables(), 5, {6, 0, std::string(128, 'x')})}, {}, "Abspann-Tabellen nicht gefunden",
     "Zeiger auf keine Zeichenkette"},
    {"PictureStepWithThePictureCount", {withStep(goodTables(), 1, {4, 2, {}})}, {}, "Abspann-Tabellen nicht gefunden",
     "Bildnummer im Programm passt nicht"},
    {"PictureStepBelowMinusOne", {withStep(goodTables(), 1, {4, -2, {}})}, {}, "Abspann-Tabellen nicht gefunden",
     "Bildnummer im Programm passt nicht"},
    {"Colour256", {withStep(goodTables(), 2, {2, 256, {}})}, {}, "Abspann-Tabellen nicht gefunden",
     "Farbe im Programm passt nicht"},
    {"ColourMinusOne", {withStep(goodTables(), 2, {2, -1, {}})}, {}, "Abspann-Tabellen nicht gefunden",
     "Farbe im Programm passt nicht"},
    {"StepsWithoutAnEnd", {lineFeedsOnly(4096, false)}, {}, "Abspann-Tabellen nicht gefunden", "Programm ohne Ende"},
    {"TheEndAsStep4096", {lineFeedsOnly(4095, true)}, {}, "", ""},
    // The last text of ".rdata" loses its zero byte.
    {"TextRunningToTheSectionsEnd", {goodTables()}, [](PeImage& pe) { pe.sections[1].bytes.pop_back(); },
     "Abspann-Tabellen nicht gefunden", "ByteView::read außerhalb des Bereichs"},
    // The program runs into the end of ".data".
    {"ProgramCutShort", {goodTables()}, [](PeImage& pe) { pe.sections[2].bytes.resize(pe.sections[2].bytes.size() - 4); },
     "Abspann-Tabellen nicht gefunden", "ByteView::read außerhalb des Bereichs"},
    {"NamedPictureMissing", {withPicture(goodTables(), 1, {"turm", 0, 0})}, {}, "Bildtabelle passt nicht zu levels/credit",
     ""},
};

CreditsTable expectedTable(const ExeCreditsTables& tables) {
  CreditsTable table;
  for (const kit::ExePicture& p : tables.pictures) table.pictures.push_back({p.name, p.x, p.y});
  // Text steps are expected with operand 0, since the file holds a pointer there.
  for (const ExeStep& s : tables.program) table.program.push_back({s.op, s.op == 6 ? 0 : s.operand, s.text});
  return table;
}

void expectTable(const CreditsTable& actual, const CreditsTable& expected) {
  // The sizes are asserted first, so the indexing below stays in range.
  ASSERT_EQ(actual.pictures.size(), expected.pictures.size());
  for (std::size_t i = 0; i < expected.pictures.size(); ++i) {
    EXPECT_EQ(actual.pictures[i].name, expected.pictures[i].name) << i;
    EXPECT_EQ(actual.pictures[i].x, expected.pictures[i].x) << i;
    EXPECT_EQ(actual.pictures[i].y, expected.pictures[i].y) << i;
  }
  ASSERT_EQ(actual.program.size(), expected.program.size());
  for (std::size_t i = 0; i < expected.program.size(); ++i) {
    EXPECT_EQ(actual.program[i].op, expected.program[i].op) << i;
    EXPECT_EQ(actual.program[i].operand, expected.program[i].operand) << i;
    EXPECT_EQ(actual.program[i].text, expected.program[i].text) << i;
  }
}

// A game folder with the two pictures "burg.raw" and "ende" (no extension)
// and, written in upper case, the program file.
class ExeFolder {
 public:
  explicit ExeFolder(const std::vector<std::uint8_t>& exe) {
    // Written in upper case, so the file is found whatever the case of its name; the picture files
    // hold one byte, and only their presence matters.
    kit::writeFileAt(folder_.file("HALVEX.EXE"), exe);
    kit::writeFileAt(folder_.file("halvex/levels/credit/burg.raw"), {1});
    kit::writeFileAt(folder_.file("halvex/levels/credit/ende"), {1});
  }
  DataRoot root() const { return DataRoot(folder_.path()); }

 private:
  kit::TempFolder folder_;
};

class CreditsReader : public ::testing::TestWithParam<ReaderCase> {};

TEST_P(CreditsReader, TablesOrOneLineAndTheBuiltInList) {
  const ReaderCase& c = GetParam();
  // The tables are built into a PE image, the case's change breaks one field, and the image is
  // written out as bytes.
  PeImage image = kit::creditsPeImage(c.tables);
  if (c.change) c.change(image);
  const std::vector<std::uint8_t> exe = kit::writePe(image);

  const ExeFolder folder(exe);
  const game::test::CapturedLog log;
  const CreditsTable table = loadCreditsTable(folder.root());
  const std::vector<std::string> lines = log.lines();
  if (c.failure.empty()) {
    // The streamed line is only evaluated when the check fails, that is, when lines holds a line.
    EXPECT_TRUE(lines.empty()) << lines.front();
    expectTable(table, expectedTable(c.tables.back()));
  } else {
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], kFallback + c.failure);
    // On any failure, the built-in list of 157 steps is used instead.
    EXPECT_EQ(table.program.size(), 157u);
    expectTable(table, builtInCredits());
  }

  // The specific reason is read by parsing the first tables directly at the kit's offset in
  // section 2.
  if (!c.tablesFailure.empty()) {
    const std::vector<PeSection> sections = readPeSections(viewOf(exe));
    const ByteView data = sections.at(2).bytes;
    EXPECT_EQ(kit::messageOf([&] {
                parseCreditsTables(sections, data.sub(kit::kCreditsExeTablesStart, data.size - kit::kCreditsExeTablesStart));
              }),
              c.tablesFailure);
  }
}

INSTANTIATE_TEST_SUITE_P(Files, CreditsReader, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<ReaderCase>& info) { return std::string(info.param.name); });

TEST(CreditsReaderFiles, WithoutHalvexExeTheBuiltInListPlays) {
  const kit::TempFolder folder;
  const game::test::CapturedLog log;
  const CreditsTable table = loadCreditsTable(DataRoot(folder.path()));
  const std::vector<std::string> lines = log.lines();
  ASSERT_EQ(lines.size(), 1u);
  // Without a program file, the one line starts with "Datei nicht lesbar: " followed by the path.
  EXPECT_EQ(lines[0].rfind(kFallback + "Datei nicht lesbar: ", 0), 0u) << lines[0];
  EXPECT_EQ(table.program.size(), 157u);
}

TEST(CreditsReaderFiles, PicturePathFallsBackToRaw) {
  const ExeFolder folder(kit::creditsExe({goodTables()}));
  const DataRoot root = folder.root();
  // A file without an extension is used as it stands; otherwise ".raw" is appended, even for
  // "turm", which has no file.
  EXPECT_EQ(creditsPicturePath(root, "ende"), root.path("levels/credit/ende"));
  EXPECT_EQ(creditsPicturePath(root, "burg"), root.path("levels/credit/burg.raw"));
  EXPECT_EQ(creditsPicturePath(root, "turm"), root.path("levels/credit/turm.raw"));
}

// Made by tests/fixtures/credits/make.sh from credits.c: the linker chose
// the sections and the strings' addresses.
TEST(CreditsReaderFiles, ProgramFilesOfARealLinker) {
  // The fixtures folder comes from a compile definition.
  const std::string fixtures = KORVEL_CREDITS_FIXTURES;
  const ByteBuffer exe32 = readFile(fixtures + "/credits32.exe");
  const CreditsTable table = findCreditsTables(viewOf(exe32));
  expectTable(table, CreditsTable{{{"turm", 12, 34}, {"hafen", 600, 400}},
                                  {{0, 0, ""},
                                   {4, 0, ""},
                                   {1, 0, ""},
                                   {2, 16, ""},
                                   {6, 0, "Abspann"},
                                   {0, 0, ""},
                                   {3, 100, ""},
                                   {6, 0, "Zweite Zeile"},
                                   {0, 0, ""},
                                   {4, 1, ""},
                                   {0, 0, ""},
                                   {4, -1, ""},
                                   {0, 0, ""},
                                   {5, 0, ""}}});

  const ByteBuffer exe64 = readFile(fixtures + "/credits64.exe");
  // A 64-bit file is rejected with the same reason as the Pe32Plus case.
  EXPECT_EQ(kit::messageOf([&] { findCreditsTables(viewOf(exe64)); }), "keine 32-Bit-PE-Datei");
}

}  // namespace
}  // namespace halvex::test
