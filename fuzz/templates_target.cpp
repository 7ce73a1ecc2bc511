/*
 * Fuzzes the character templates reader: the mended input replaces the templates file of a shared
 * scratch game and is loaded against the kit's character folders. Any accepted result must hold at
 * most kTemplateLimit templates, and each folder index must lie below the folder count.
 */
#include "engine/gamedata/character_templates.h"
#include "fuzz/fuzz_targets.h"
#include "fuzz/reader_guard.h"
#include "fuzz/scratch_game.h"
#include "fuzz/sct_mend.h"

namespace halvex {

namespace {

constexpr std::size_t kTemplateLimit = 1024;

}  // namespace

int fuzzTemplates(const std::uint8_t* data, std::size_t size) {
  static const ScratchGame game("templates");
  // The scratch game is static, so each run overwrites the file that the previous input left
  // there.
  game.put(kCharacterTemplatesFile, mendSct(data, size));
  GameData tables;
  tables.characterFolders = kitCharacterFolders();
  if (!readerAccepts({"SCT: "}, [&] { loadCharacterTemplates(game.root(), tables); })) return 0;
  expectResult(tables.templates.size() <= kTemplateLimit, "chartemp: zu viele Vorlagen");
  for (const CharacterTemplate& entry : tables.templates) {
    expectResult(entry.folderIndex < static_cast<std::int32_t>(tables.characterFolders.size()),
                 "chartemp: Ordner außerhalb");
  }
  return 0;
}

}  // namespace halvex
