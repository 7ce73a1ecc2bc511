/*
 * Looks up the catalogue by lowered folder name, by list position and by spell index; each lookup
 * returns a pointer into the catalogue's vectors, or null.
 */
#include "engine/gamedata/game_data.h"

#include "common/files.h"

namespace halvex {
namespace {

template <typename T>
const T* at(const std::vector<T>& list, std::int64_t index) {
  // The sign is tested before the unsigned cast; -1 and list.size() both give null.
  if (index < 0 || static_cast<std::uint64_t>(index) >= list.size()) return nullptr;
  return &list[static_cast<std::size_t>(index)];
}

}  // namespace

const CharacterFolder* GameData::characterFolder(const std::string& name) const {
  // Only the wanted name is lowered, so a folder matches only when its stored name is already
  // lower-case.
  const std::string wanted = toLower(name);
  for (const CharacterFolder& folder : characterFolders) {
    if (folder.name == wanted) return &folder;
  }
  return nullptr;
}

const CharacterTemplate* GameData::characterTemplate(std::int64_t index) const { return at(templates, index); }

const ItemDef* GameData::item(std::int64_t index) const { return at(items, index); }

const SpellDef* GameData::findSpell(std::int32_t id) const {
  for (const SpellDef& spell : spells) {
    if (spell.index == id) return &spell;
  }
  return nullptr;
}

}  // namespace halvex
