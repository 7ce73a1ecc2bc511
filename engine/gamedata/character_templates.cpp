/*
 * Reads the template table of chartemp.sct. For each pair, the block's name and body are read, the
 * body is split into header, item tuples and AI words, and the template is linked to the character
 * folder with its name. data.characterFolders must be filled before loadCharacterTemplates for any
 * link to form.
 */
#include "engine/gamedata/character_templates.h"

#include "common/files.h"
#include "engine/gamedata/table_reader.h"

namespace halvex {
namespace {

// Each table entry is two words: the block address, then the second name's address.
constexpr std::int64_t kPairBytes = 8;
constexpr std::int64_t kTemplateLimit = 1024;
// The body starts at block + 4, so this fallback end allows at most 127 words.
constexpr std::int64_t kFallbackBodyEnd = 512;  // bytes from the block's start
constexpr std::int32_t kEnd = -1;
constexpr std::int32_t kLevelAiKey = 7;
constexpr std::uint32_t kSpellItemCount = 8;

// Bytes of 0x80 and above are neither letters nor digits here, as in the
// C locale.
bool isFolderNameChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// The body from the word after word 0 up to the name, or up to 512 bytes
// from the block's start when the name does not lie above the block.
std::vector<std::int32_t> readBody(TableReader& table, std::int64_t block, std::int32_t nameAddress) {
  // The name ends the body only when it is data and lies above the block; otherwise the 512-byte
  // fallback applies.
  const std::int64_t end = table.isData(nameAddress) && nameAddress > block ? nameAddress : block + kFallbackBodyEnd;
  std::vector<std::int32_t> words;
  // Reading also stops at the first word that is not data, so the body can be shorter than the end
  // allows.
  for (std::int64_t at = block + 4; at < end && table.isData(at); at += 4) words.push_back(table.word(at));
  return words;
}

// Splits the body into its header, item tuples and AI words.
void splitBody(CharacterTemplate& entry) {
  const std::vector<std::int32_t>& words = entry.words;
  const std::size_t count = words.size();
  // Reads past the body give kEnd, so a short body gets -1 for kind and both effects.
  const auto at = [&](std::size_t i) { return i < count ? words[i] : kEnd; };
  entry.kind = at(0);
  entry.effectA = at(1);
  entry.effectB = at(2);
  // Tuples begin after the three header words; a body shorter than three words has no tuples.
  std::size_t i = count < 3 ? count : 3;
  // Example body 5,0,0, 2,1,0,9, 20,0,4, -1, 7,3: item 2 is below 8, so it takes extra 9 and four
  // words; item 20 takes three words; the -1 at index 10 ends the tuples.
  while (i + 2 < count && words[i] != kEnd) {
    TemplateItem item{words[i], words[i + 1], words[i + 2], 0};
    // The unsigned cast turns negative item numbers into large ones, so only items 0 to 7 read an
    // extra word.
    if (static_cast<std::uint32_t>(item.item) < kSpellItemCount) {
      item.extra = at(i + 3);
      i += 4;
    } else {
      i += 3;
    }
    entry.items.push_back(item);
  }
  // The AI words start after the word at i, the -1 terminator.
  if (i < count) entry.aiWords.assign(words.begin() + static_cast<std::ptrdiff_t>(i) + 1, words.end());
  if (!entry.aiWords.empty()) entry.aiFirst = entry.aiWords[0];
  const std::vector<std::int32_t>& ai = entry.aiWords;
  // AI words are key and value pairs with lone -1 words between them; the scan stops at the first
  // key 7. In the example, aiWords is 7,3, so levelAi is 3. A key in the last position has no
  // value and is not read.
  for (std::size_t p = 0; p + 2 <= ai.size();) {
    if (ai[p] == kEnd) {
      ++p;
    } else if (ai[p] == kLevelAiKey) {
      entry.levelAi = ai[p + 1];
      break;
    } else {
      p += 2;
    }
  }
}

// When several folders share the name, the last match wins.
void linkFolder(CharacterTemplate& entry, const std::vector<CharacterFolder>& folders) {
  const std::string folder = templateFolderName(entry.name);
  for (std::size_t j = 0; j < folders.size(); ++j) {
    if (folders[j].name != folder) continue;
    entry.folder = folder;
    entry.folderIndex = static_cast<std::int32_t>(j);
  }
}

}  // namespace

// Example: "Etroll." drops "E", becomes "troll.", and the trailing "." is cut, giving "troll".
std::string templateFolderName(const std::string& name) {
  std::string folder = toLower(name.size() < 2 ? name : name.substr(1));
  while (!folder.empty() && !isFolderNameChar(folder.back())) folder.pop_back();
  return folder;
}

void loadCharacterTemplates(const DataRoot& dataRoot, GameData& data) {
  ScriptDataImage image(dataRoot, kCharacterTemplatesFile);
  TableReader table(image);
  const std::int64_t start = table.global("character_templates_pp");
  // Stops at the limit, at the first pair or block that is not data, or at an unreadable name.
  // Each template's position e is stored as its enemy type number.
  for (std::int64_t e = 0; e < kTemplateLimit; ++e) {
    const std::int64_t pair = start + kPairBytes * e;
    if (!table.isData(pair + 4)) break;
    const std::int32_t block = table.word(pair, 0);
    if (!table.isData(block)) break;
    CharacterTemplate entry;
    entry.index = static_cast<std::int32_t>(e);
    const std::int32_t nameAddress = table.word(block, 0);
    std::optional<std::string> name = table.string(nameAddress);
    std::optional<std::string> secondName = table.string(table.word(pair, 1));
    if (!name || !secondName) break;
    entry.name = std::move(*name);
    entry.kindLetter = entry.name.empty() ? 0 : entry.name[0];
    entry.secondName = std::move(*secondName);
    entry.words = readBody(table, block, nameAddress);
    splitBody(entry);
    linkFolder(entry, data.characterFolders);
    data.templates.push_back(std::move(entry));
  }
}

}  // namespace halvex
