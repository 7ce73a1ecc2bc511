#pragma once
// The parts of a running game, in the order they are built (and destroyed
// in reverse). Only the game session's own files use it.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/audio/game_audio.h"
#include "engine/core/data_root.h"
#include "engine/game/input_scheme.h"
#include "engine/game/scene.h"
#include "engine/game/play_assist.h"
#include "engine/game/session_tools.h"
#include "engine/game/spell_aim.h"
#include "engine/game/world_map_panel.h"
#include "engine/gamedata/game_data.h"
#include "engine/render/animated_sprite.h"
#include "engine/render/asset_cache.h"
#include "engine/rules/item_system.h"
#include "engine/ui/conversation/conversation_panel.h"
#include "engine/ui/hud/hud_controller.h"
#include "engine/ui/hud/party_bar.h"
#include "engine/world/world.h"

namespace halvex::game {

struct GameSessionState {
  GameSessionState(DataRoot root, SoundOutput* output, WorldRules rules, std::unique_ptr<SessionTools> tools);

  DataRoot dataRoot;
  GameData catalogue;
  ItemSystem items;
  std::unique_ptr<GameAudio> audio;  // only with a sound output
  std::unique_ptr<SessionTools> tools;  // never null; its dialogue sink is the World's
  World world;
  AssetCache assets;
  PartyBar partyBar;  // its orb timelines are also the ring menu's
  AnimatedSprite cursor;  // its image is the cursor's shape
  std::unique_ptr<Scene> scene;
  int frameThreads = 1;
  ConversationPanel conversationPanel;
  HudController hud;  // over the assets, the items and the party bar
  std::unique_ptr<InputScheme> inputScheme;
  std::unique_ptr<SpellAim> spellAim;
  bool combatBotOn = false;  // the tools' unattended player plays
  PlayAssist playAssist;  // run before every tick while autopilot is on
  bool autopilot = false;
  bool modernControls = false;
  bool modernMagic = false;
  WorldMapPanel worldMap;
  std::string lastRoomName;  // the room last reported as entered
  std::int64_t defeatedTicks = 0;  // run while the whole party is dead
};

}  // namespace halvex::game
