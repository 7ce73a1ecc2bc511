#pragma once
// The identifiers of the launcher window's controls, by which the window
// is built and its controls are read and filled.

#include "launcher/model/launcher_switches.h"

namespace halvex::launcher {

// Identifiers of the window's controls; switch i has kSwitchControlBase + i.
enum LauncherControlId : int {
  kTabControlId = 100,
  kGameFolderId = 101,
  kBrowseId = 102,
  kFolderStatusId = 103,
  kSkipIntroId = 104,
  kOriginalModeId = 105,
  kSaveAnywhereId = 106,
  kDialogueListId = 107,
  kEnergyBarsId = 108,
  kWeaponChangeId = 109,
  kPieMenuCloseId = 110,
  kLeftHandMouseId = 111,
  kBrightnessId = 112,
  kWindowModeId = 113,
  kWindowSizeId = 114,
  kWholeNumbersId = 115,
  kBlurredBordersId = 116,
  kEffectsVolumeId = 117,
  kMusicVolumeId = 118,
  kSpeechVolumeId = 119,
  kControlsListId = 120,
  kStartRoomId = 121,
  kNewGameId = 122,
  kMoreSwitchesId = 123,
  kPlayId = 124,
  kSaveId = 125,
  kExitId = 126,
  kStaticId = 900,  // every static text
};

}  // namespace halvex::launcher
