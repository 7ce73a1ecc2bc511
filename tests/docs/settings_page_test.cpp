// The comment at the top of every halvex.ini korvel writes names the page
// that describes the file: it must be a page of the tree, with a heading
// for the file.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "common/settings_text.h"
#include "tests/docs/markdown_text.h"

namespace halvex::docs {
namespace {

TEST(SettingsPage, TheFilesCommentNamesThePageThatDescribesIt) {
  const std::string text = writeSettingsText(Settings());
  const std::string firstLine = text.substr(0, text.find('\r'));
  const std::size_t open = firstLine.find("(docs/");
  ASSERT_NE(open, std::string::npos) << firstLine;
  const std::size_t close = firstLine.find(')', open);
  ASSERT_NE(close, std::string::npos) << firstLine;
  const std::string page = firstLine.substr(open + 1, close - open - 1);

  const std::vector<std::string> lines = sourceLines(page);
  ASSERT_FALSE(lines.empty()) << page << " is no page of the tree";
  EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& line) {
    return line.starts_with("#") && line.find("halvex.ini") != std::string::npos;
  })) << page << " has no heading for halvex.ini";
}

}  // namespace
}  // namespace halvex::docs
