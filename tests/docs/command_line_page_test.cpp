// docs/command-line.md against the programs: each of its sections below
// lists, in the first column of its tables, exactly the options (or input
// commands) that one parser takes, and each parser takes exactly the names
// of its list.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <iterator>
#include <set>
#include <span>
#include <sstream>
#include <stdexcept>
#include <string_view>

#include "engine/game/game_options.h"
#include "engine/game/input_script.h"
#include "engine/tools/game_data/game_data_options.h"
#include "engine/tools/showcase/showcase_options.h"
#include "engine/tools/ui_demo/ui_demo_options.h"
#include "engine/tools/viewers/viewer_options.h"
#include "launcher/model/launcher_options.h"
#include "setup/setup_main.h"
#include "tests/docs/markdown_text.h"
#include "tests/kit/messages.h"

namespace halvex::docs {
namespace {

// Selects how names are pulled from the code spans of a table's first column: options go through
// addOptions, input-script commands through addCommand.
enum class NameForm {
  Option,   // every word of a code span that begins with '-'
  Command,  // the leading letters of each code span
};

// Ties one "## " heading of docs/command-line.md to the names its parser reports.
struct PageSection {
  std::string heading;  // the "## " line
  // Only views the list returned by the parser's names function, which must outlive the section.
  std::span<const std::string_view> names;
  NameForm form = NameForm::Option;
};

// The headings must match the page's lines exactly, because namesOnPage compares them with ==.
// Only input sequences use NameForm::Command.
std::vector<PageSection> pageSections() {
  return {
      {"## The game", game::gameOptionNames()},
      {"## Input sequences", game::inputCommandNames(), NameForm::Command},
      {"## The viewer", viewerOptionNames()},
      {"## The game-data dump", gameDataOptionNames()},
      {"## The UI demo", uiDemoOptionNames()},
      {"## The showcase", showcaseOptionNames()},
      {"## korvel-launcher", launcher::launcherOptionNames()},
      {"## korvel-setup", setup::setupOptionNames()},
  };
}

// Splits on whitespace and strips leading '[' and '(' and trailing ']', ')', '}' and ','. It keeps
// only words that start with '-' and whose second character is no digit. For example, "[-w N]"
// gives "-w", while "-1" and a lone "-" are dropped.
void addOptions(const std::string& span, std::set<std::string>& names) {
  std::istringstream words(span);
  for (std::string word; words >> word;) {
    while (!word.empty() && (word.front() == '[' || word.front() == '(')) word.erase(0, 1);
    while (!word.empty() && std::string_view("])},").find(word.back()) != std::string_view::npos) word.pop_back();
    if (word.size() > 1 && word[0] == '-' && !std::isdigit(static_cast<unsigned char>(word[1]))) names.insert(word);
  }
}

// Takes the run of lowercase ASCII letters at the start of the span as the command name, so
// "move,1,2" gives "move". A span that starts with anything else adds nothing.
void addCommand(const std::string& span, std::set<std::string>& names) {
  std::size_t end = 0;
  while (end < span.size() && std::islower(static_cast<unsigned char>(span[end]))) ++end;
  if (end > 0) names.insert(span.substr(0, end));
}

// The names in the first column of every table of the section; nothing
// when the page has no such heading.
std::set<std::string> namesOnPage(const std::vector<std::string>& page, const PageSection& section, bool& found) {
  std::set<std::string> names;
  // Each "## " line closes the previous section, so tables under other headings are skipped. found
  // is only ever set and never cleared, so it tells the caller whether the heading appeared at
  // all.
  bool inside = false;
  for (const std::string& line : page) {
    if (line.starts_with("## ")) {
      inside = line == section.heading;
      found = found || inside;
      continue;
    }
    // Rows that are not table rows, and separator rows, give no cells and are passed over.
    const std::vector<std::string> cells = tableCells(line);
    if (!inside || cells.empty()) continue;
    for (const std::string& span : codeSpans(cells[0])) {
      section.form == NameForm::Option ? addOptions(span, names) : addCommand(span, names);
    }
  }
  return names;
}

// Joins the names with spaces in the set's sorted order, for failure messages.
std::string joined(const std::set<std::string>& names) {
  std::string text;
  for (const std::string& name : names) text += (text.empty() ? "" : " ") + name;
  return text;
}

// Compares both ways: names the code lists but the page lacks are reported as missing, and names
// on the page that the code does not list are reported as unknown.
TEST(CommandLinePage, EachSectionNamesExactlyWhatItsParserTakes) {
  const std::vector<std::string> page = sourceLines("docs/command-line.md");
  ASSERT_FALSE(page.empty()) << "docs/command-line.md";
  for (const PageSection& section : pageSections()) {
    bool found = false;
    const std::set<std::string> onPage = namesOnPage(page, section, found);
    ASSERT_TRUE(found) << "no heading \"" << section.heading << "\"";
    const std::set<std::string> inCode(section.names.begin(), section.names.end());
    std::set<std::string> missing;
    std::set<std::string> unknown;
    std::ranges::set_difference(inCode, onPage, std::inserter(missing, missing.end()));
    std::ranges::set_difference(onPage, inCode, std::inserter(unknown, unknown.end()));
    EXPECT_TRUE(missing.empty()) << section.heading << ": not on the page: " << joined(missing);
    EXPECT_TRUE(unknown.empty()) << section.heading << ": not taken by the program: " << joined(unknown);
  }
}

using Parse = std::function<void(const krv::platform::ArgList&)>;

// What the parser throws for the option alone, or followed by a value when
// it wants one; "" when it takes it.
std::string answerTo(const Parse& parse, std::string_view option) {
  // Tries the option alone first. Only when the message starts with "Wert fehlt" is it retried
  // with the value "1", so options that need a value are judged on their real answer.
  const std::string name(option);
  const std::string alone = kit::messageOf<std::runtime_error>([&] { parse({"korvel", name}); });
  if (!alone.starts_with("Wert fehlt")) return alone;
  return kit::messageOf<std::runtime_error>([&] { parse({"korvel", name, "1"}); });
}

// A listed option may be refused for other reasons but must never draw the unknown-option message.
// A made-up option must draw it, which shows the check can fail.
TEST(CommandLinePage, EveryListedNameIsTakenByItsParser) {
  const std::vector<std::pair<std::span<const std::string_view>, Parse>> modes = {
      {game::gameOptionNames(), [](const auto& args) { game::parseGameOptions(args); }},
      {viewerOptionNames(), [](const auto& args) { parseViewerOptions(args); }},
      {gameDataOptionNames(), [](const auto& args) { GameDataOptions{args}; }},
      {uiDemoOptionNames(), [](const auto& args) { parseUiDemoOptions(args); }},
      {showcaseOptionNames(), [](const auto& args) { ShowcaseOptions{args}; }},
  };
  for (const auto& [names, parse] : modes) {
    for (const std::string_view name : names) {
      EXPECT_FALSE(answerTo(parse, name).starts_with("unbekannte Option")) << name;
    }
    EXPECT_TRUE(answerTo(parse, "-no-such-option").starts_with("unbekannte Option"));
  }
  // Each command gets three numeric fields, and any error other than the unknown-command message
  // is accepted.
  for (const std::string_view name : game::inputCommandNames()) {
    const std::string command = std::string(name) + ",1,1,1";
    const std::string answer = kit::messageOf<std::runtime_error>([&] { game::parseInputScript(command); });
    EXPECT_FALSE(answer.starts_with("-input: unbekannter Befehl")) << name << ": " << answer;
  }
  // "folder" follows each setup option as its argument. The refusal text must differ from the
  // unknown-option text.
  for (const std::string_view name : setup::setupOptionNames()) {
    const std::string refused = setup::readSetupOptions({std::string(name), "folder"}).refused;
    EXPECT_NE(refused, "unknown option '" + std::string(name) + "'.");
  }
}

}  // namespace
}  // namespace halvex::docs
