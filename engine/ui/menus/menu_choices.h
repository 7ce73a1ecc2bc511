#pragma once
// What the title menu, the game menu and the save and load pages answer to
// a tick's input, and the pages and modes their owner sets: the numbers
// both the menus and the game mode that acts on them use.

#include <cstdint>
#include <string>

namespace halvex {

// MainMenuResult::action.
inline constexpr std::int32_t kMainMenuNothing = 0;
inline constexpr std::int32_t kMainMenuStart = 1;
inline constexpr std::int32_t kMainMenuLoadSlot = 2;  // with the slot
inline constexpr std::int32_t kMainMenuQuit = 3;
inline constexpr std::int32_t kMainMenuOptionsChanged = 4;

// The title menu's pages.
inline constexpr std::int32_t kMainMenuPageMain = 0;
inline constexpr std::int32_t kMainMenuPageLoad = 1;
inline constexpr std::int32_t kMainMenuPageOptions = 2;
inline constexpr std::int32_t kMainMenuPagePrefs = 3;
inline constexpr std::int32_t kMainMenuPageSound = 4;
inline constexpr std::int32_t kMainMenuPageQuit = 5;

struct MainMenuResult {
  std::int32_t action = kMainMenuNothing;
  std::int32_t slot = -1;  // with kMainMenuLoadSlot

  bool operator==(const MainMenuResult&) const = default;
};

// The game menu's commands.
inline constexpr std::int32_t kGameMenuNothing = 0;
inline constexpr std::int32_t kGameMenuContinue = 1;
inline constexpr std::int32_t kGameMenuSave = 2;
inline constexpr std::int32_t kGameMenuLoad = 3;
inline constexpr std::int32_t kGameMenuOptions = 4;
inline constexpr std::int32_t kGameMenuMainMenu = 5;
inline constexpr std::int32_t kGameMenuQuit = 6;

// The modes the save and load pages open in.
inline constexpr std::int32_t kSlotMenuSave = 0;
inline constexpr std::int32_t kSlotMenuLoad = 1;

// SlotMenuResult::kind.
inline constexpr std::int32_t kSlotChoiceNothing = 0;
inline constexpr std::int32_t kSlotChoiceBack = 1;
inline constexpr std::int32_t kSlotChoiceSave = 2;
inline constexpr std::int32_t kSlotChoiceLoad = 3;
inline constexpr std::int32_t kSlotChoiceDelete = 4;

struct SlotMenuResult {
  std::int32_t kind = kSlotChoiceNothing;
  std::int32_t slot = -1;  // with save, load and delete
  std::string name;        // with save and delete: the name typed on the page

  bool operator==(const SlotMenuResult&) const = default;
};

}  // namespace halvex
