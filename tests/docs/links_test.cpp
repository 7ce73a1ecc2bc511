// Every relative link of README.md and of the pages in docs/ leads to a
// file or folder of the source tree (anchors are not followed).

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/docs/markdown_text.h"

namespace halvex::docs {
namespace {

// Passes over empty targets, in-page anchors, anything containing "://", and mailto: links.
bool isRelativeLink(const std::string& target) {
  return !target.empty() && !target.starts_with('#') && target.find("://") == std::string::npos &&
         !target.starts_with("mailto:");
}

// Collects README.md plus each .md file directly in docs/; directory_iterator does not descend
// into subfolders. The paths are relative to the source folder.
std::vector<std::string> documentationPages() {
  std::vector<std::string> pages = {"README.md"};
  for (const auto& entry : std::filesystem::directory_iterator(std::string(KORVEL_SOURCE_DIR) + "/docs")) {
    if (entry.path().extension() == ".md") pages.push_back("docs/" + entry.path().filename().string());
  }
  return pages;
}

TEST(DocumentationLinks, EveryRelativeLinkLeadsToAFileOfTheTree) {
  const std::filesystem::path root(KORVEL_SOURCE_DIR);
  const std::vector<std::string> pages = documentationPages();
  ASSERT_GT(pages.size(), 1u) << "no pages in docs/";
  int links = 0;
  for (const std::string& page : pages) {
    const std::vector<std::string> lines = sourceLines(page);
    ASSERT_FALSE(lines.empty()) << page;
    // Link targets are resolved relative to the folder of the page that holds them.
    const std::filesystem::path folder = (root / page).parent_path();
    bool inFence = false;
    for (std::size_t n = 0; n < lines.size(); ++n) {
      // The opening fence line and every line inside a fence are skipped. The closing fence line
      // clears inFence and is scanned.
      if (lines[n].starts_with("```")) inFence = !inFence;
      if (inFence) continue;
      for (const std::string& target : linkTargets(lines[n])) {
        if (!isRelativeLink(target)) continue;
        ++links;
        // Cuts off the anchor, so "x.md#part" only requires x.md to exist. When there is no '#',
        // find returns npos and the whole target is kept.
        const std::string file = target.substr(0, target.find('#'));
        EXPECT_TRUE(std::filesystem::exists(folder / file)) << page << ":" << n + 1 << ": " << target;
      }
    }
  }
  // Fails if no relative link was found at all, so the test cannot pass without checking anything.
  EXPECT_GT(links, 0);
}

}  // namespace
}  // namespace halvex::docs
