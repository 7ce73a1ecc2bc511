#pragma once
// The simulated world of one running game: the loaded room, every
// character, the party, the story state and the World's own systems, and
// the five sinks through which it reaches sound, combat, items, dialogue
// events and films. The game session drives it with queueCommand and its
// tick; the script functions, the combat, magic, item and dialogue code,
// the user interface and the developer tools read and change it directly
// through the members below.
//
// The World holds the sinks it is given without owning them; a null sink
// selects a built-in one that does nothing. Without a combat sink it makes
// and owns the combat its rules create, and without such a creator it has
// no combat system, only the do-nothing sink; it always makes and owns its
// magic and dialogue (WorldRules says how; without a magic or dialogue
// creator that part does nothing). Everything runs on the game thread.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "common/frame_size.h"
#include "engine/core/data_root.h"
#include "engine/core/vec3.h"
#include "engine/script/area_table.h"
#include "engine/script/audio_sink.h"
#include "engine/script/game_variables.h"
#include "engine/script/script_vm.h"
#include "engine/world/animation_store.h"
#include "engine/world/camp.h"
#include "engine/world/character.h"
#include "engine/world/combat_sink.h"
#include "engine/world/command_lists.h"
#include "engine/world/dialog_sink.h"
#include "engine/world/enemy_generators.h"
#include "engine/world/game_api_impl.h"
#include "engine/world/input_modes.h"
#include "engine/world/item_sink.h"
#include "engine/world/movie_sink.h"
#include "engine/world/player_command.h"
#include "engine/world/room.h"
#include "engine/world/room_change_request.h"
#include "engine/world/room_memory.h"
#include "engine/world/story_state.h"
#include "engine/world/world_combat.h"
#include "engine/world/world_dialogue.h"
#include "engine/world/world_magic.h"
#include "engine/world/world_records.h"
#include "engine/world/world_rules.h"

namespace halvex::game {

// Ids of characters created without one: (counter + 0xC0000) × 16.
inline constexpr std::uint32_t kCharacterIdBase = 0xC0000;
inline constexpr std::int32_t kFirstHandleCounter = 1000;  // handles: counter × 65536
inline constexpr std::int32_t kHeroHandle = 0x10000;       // the handle of the hero's folder
inline constexpr const char* kHeroFolder = "vemur";
// The game's pace: World::tick runs this often a second.
inline constexpr std::int64_t kTicksPerSecond = 30;
// An animation at its normal speed plays a frame a tick.
inline constexpr double kAnimationFramesPerSecond = static_cast<double>(kTicksPerSecond);

// Exits 0 to 7, each with its flag word among the per-room words
// (kFirstExitFlagKey, engine/script/game_variables.h).
inline constexpr std::int32_t kExitCount = 8;

// Bits of an exit flag word.
inline constexpr std::int32_t kExitKeyDoor = 1;
inline constexpr std::int32_t kExitOpen = 2;
inline constexpr std::int32_t kExitClosed = 4;
inline constexpr std::int32_t kExitLetsProjectilesPass = 8;
inline constexpr std::int32_t kExitNeverOpenedByClearance = 0x10;

// Travellers after the first arrive this far apart in x and in z.
inline constexpr float kTravellerSpacing = 60.0f;

class World {
 public:
  // Reads the area table (throws when there is none) and builds the
  // World's parts; no room is loaded. Null sinks select the built-in ones.
  World(DataRoot dataRoot, AudioSink* audio, CombatSink* combat, ItemSink* items, DialogSink* dialog,
        MovieSink* movies, WorldRules rules = {});
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  AudioSink& audioSink() const { return *audio_; }
  CombatSink& combatSink() const { return *combat_; }
  ItemSink& itemSink() const { return *items_; }
  DialogSink& dialogSink() const { return *dialog_; }
  MovieSink& movieSink() const { return *movies_; }
  // Null selects the built-in sink.
  void setMovieSink(MovieSink* sink);
  // The combat sink when it is a WorldCombat, else null.
  WorldCombat* combatSystem() const { return combatSystem_; }
  WorldMagic& magic() const { return *magic_; }
  WorldDialogue& dialogue() const { return *dialogue_; }

  // The next tick carries the command out.
  void queueCommand(const PlayerCommand& command) { commandQueue.push_back(command); }
  Character* findCharacter(std::int32_t id);
  const Character* findCharacter(std::int32_t id) const;
  // The character of the party entry at the selected index, or null.
  Character* selectedCharacter();

  // Creates a character of that name with its animation set, hit points
  // and magic, stores it under the id (a new one when id is 0; an older
  // character of that id is overwritten), registers it with the combat
  // sink, closes the room's exits when it is an enemy or its name begins
  // with f, and gives it its starting items when templateIndex is 0 or
  // more. The stored character; null only when a sink erased it again.
  Character* createCharacter(const std::string& name, Vec3 position, float heading, std::int32_t templateIndex,
                             std::int32_t id = 0);

  // Empties the World for a new game or before a saved game is read: no
  // room, no characters, counters back to their start, the game variables
  // cleared and the per-room words set from the area table.
  void reset();

  // Each side at least 1; with a room loaded the camera is placed at once.
  void setViewSize(std::int32_t width, std::int32_t height);

  // The room change (world_room_change.cpp). Leaves the current room (its
  // leave script, the sounds), loads the room of the name (lowered first),
  // keeps the travellers, tells the World's parts, places the travellers
  // at the request's position or door, else at the door (when arrive is
  // set), and runs the new room's initial script. While a room is loaded,
  // a room without its PAK file is logged and changes nothing. A reader's
  // error (or, without a room, a name without the area/room form) leaves
  // the old room and its characters, the old room already left, and is
  // thrown on.
  void changeRoom(const std::string& name, std::int32_t door, bool arrive,
                  const RoomChangeRequest* request = nullptr);
  // The party's ids in party order, then every other living character
  // named h… with a final ".", in ascending id order.
  std::vector<std::int32_t> travellers() const;
  // Places the travellers at the door: at its approach point, the selected
  // hero walking in to its arrival point; a negative door stands them at
  // the first exit's arrival point, nobody walking. Without such a door,
  // at the centre of the largest floor.
  void arriveAtDoor(std::int32_t door);
  // Places the travellers around the position, headings kept.
  void arriveAtPosition(Vec3 position);
  // For scripted input sequences: sets a data word of the room script and
  // logs it.
  void toolSetRoomDataWord(std::uint32_t index, std::int32_t value);
  // For scripted input sequences (world_tool_goto.cpp): changes to the
  // room at once, arriving at its first exit, with the reason "Werkzeug
  // -goto"; a state above 0 becomes the room's room_state. The room
  // change's errors pass through.
  void toolGoto(const std::string& name, std::int32_t state);

  // The story (world_story.cpp). Travels to map place n at once: false,
  // with a log line, when the map is locked, the place unknown or not yet
  // visited, a room change, a film or the end of the game is pending, a
  // conversation or a cut scene runs, or the room change did not happen
  // (a missing room is logged, a room's error logged as the tick does).
  bool travelToMapPlace(std::int32_t n);
  // The game mode reports the end of the film the logic waited for
  // (story_state.cpp, beside the film's start).
  void finishFilm();

  // The party (world_party.cpp). A new game: reset, then the start room
  // tessival/dockside, whose script makes the party.
  void startNewGame();
  // A game started in a room: reset, the hero HVEMUR as the party, the
  // room's room_state when state is above 0, then the room at the door.
  void startInRoom(const std::string& name, std::int32_t door, std::int32_t state);
  // Creates the character as a new party member beside the selected hero;
  // its id, or 0 when the party is full.
  std::int32_t joinParty(const std::string& name);
  // Removes the member; the selected hero stays selected, or entry 0 when
  // it was the one removed.
  void leaveParty(std::int32_t id);
  // The party becomes the hero and the first chosen companions that fit,
  // all selected, the hero leading; the others leave it. An id given
  // twice counts once.
  void chooseCompanions(const std::vector<std::int32_t>& chosen);
  // Whether a projectile from → to hits a face of the room. Exit faces
  // stop it only when their flag word has bit 0 or 2 and not bit 3. A
  // collision zone hit sets global_collision_type.
  bool projectileHitsFace(Vec3 from, Vec3 to);

  // The camera (world_camera.cpp): one step towards the selected hero or a
  // script's forced target, or at once straight there.
  void updateCamera(bool atOnce);
  // One axis's next scroll value from current towards target.
  std::int32_t scrollStep(std::int32_t current, std::int32_t target) const;
  // The scroll position that centres the point in the view; false, x and y
  // unchanged, without a room or when the point does not project.
  bool scrollCentring(Vec3 point, std::int32_t& x, std::int32_t& y) const;

  // One tick of the game (world_tick.cpp), 30 a second: the queued
  // commands, combat, command lists, generators, every character's
  // movement, magic, dialogue, the room script, room animations, the
  // clearance check, the camera, the tick counter, the items and, last, a
  // room change asked for during the tick (its error is logged, not
  // thrown). Nothing happens without a room or while a film or the end of
  // the game holds the story. The counter itself is tickCount.
  void tick();
  // Carries out one player command for the selected hero or the party
  // (world_commands.cpp). Movement, exit, action and talk commands wait
  // while a dialogue line, question or panel is up.
  void executeCommand(const PlayerCommand& command);
  // Whether the dialogue has something for the selected hero to say to
  // the character.
  bool canTalkTo(std::int32_t id);

  // Movement (world_motion.cpp). A new path to the target: searched on the
  // floor mesh unless direct (false, with no path, when none is found), or
  // straight.
  bool walkTo(Character& character, Vec3 target, bool direct);
  // A searched path to the target, else a straight one.
  void walkOrGoStraight(Character& character, Vec3 target);
  // One character's tick: following its leader or the character it
  // follows, its waypoint circuit, steering or walking its path, arrival
  // (unlocking a door, leaving through an exit), teleport zones and its
  // animation.
  void moveCharacter(Character& character);
  // World units per tick, walking or running.
  float characterSpeed(const Character& character) const;
  // The idle, walk or run animation and motion state that fit the path.
  void updateMotionAnimation(Character& character);
  // Starts the animation; the same one already running without playOnce
  // goes on.
  void setCharacterAnimation(Character& character, const std::string& name, std::int32_t length, bool playOnce);

  // The room's 2D animations (room_animations.cpp): their frames written
  // into the scripts' play words, their last frame changes noted.
  void updateRoomAnimations();
  // The room animations, those whose frame changed longest ago first.
  std::vector<const RoomAnimation*> roomAnimationsInDrawOrder() const;

  // Engine globals by slot (engineGlobalSlot): 0 and nothing for a slot
  // that names none.
  std::int32_t engineGlobal(std::int32_t slot) const;
  void setEngineGlobal(std::int32_t slot, std::int32_t value);

  // The model to draw: the catalogue's model of the folder whose handle the
  // character's typed word (kind 7, index 260) names, else its set's
  // model; empty without a set.
  std::string characterModelName(const Character& character);
  // Whether the scripts have hidden the character: kInvisibleFlag of its
  // flag word (kind 7, index 28). A hidden one is not drawn and not hit.
  bool isHidden(std::int32_t id) const;

  // The calls the do-nothing script functions answered, by number.
  const std::map<std::uint32_t, std::uint64_t>& scriptCallCounts() const { return api.callCounts; }

  // Kind letter 'f' with a combat system, else the hostile flag.
  bool isEnemy(const Character& character) const;
  // Flag word n of the current room; 0 without a room or for n outside 0 to 7.
  std::int32_t exitFlags(std::int32_t n) const;
  // Zeroes the clearance counters and clears the open bit of the current
  // room's eight exit words: the room counts as not cleared.
  void resetExitFlags();
  // The characters neither dead nor removed that are enemies, by id.
  std::vector<Character*> livingEnemies();
  // Whether the first party member finds a way to the character; true
  // when there is no such member or no room to search in.
  bool heroCanReach(const Character& character);
  // Whether the exit cannot be used: no room, no exit of that door, no
  // target, not open or closed, locked by the items, or barred by the
  // room script's list under door_restriction_p.
  bool isExitBarred(std::int32_t door);
  // The clearance check, once a tick: every 32nd tick one living enemy is
  // tested for a way to it; once a whole round finds none reachable (or
  // none is alive), the room's exits open.
  void checkRoomCleared();

  DataRoot dataRoot;
  AreaTable areaTable;
  AnimationStore animationStore;
  GameVariables variables;
  GameApiImpl api;
  CommandLists commandLists;
  EnemyGenerators enemyGenerators;
  StoryState storyState;
  Camp camp;
  RoomMemory roomMemory;
  std::unique_ptr<ScriptVm> scriptVm;  // the room script's; replaced at every room change and reset
  std::unique_ptr<Room> room;          // null: no room loaded

  std::int32_t viewWidth = kFrameWidth;
  std::int32_t viewHeight = kFrameHeight;
  std::map<std::int32_t, Character> characters;  // by id; walked in ascending order
  std::vector<PartyMember> party;                // at most kPartyLimit
  std::int32_t selectedIndex = 0;                // of the leading hero in the party
  std::int32_t heroId = 0;
  std::int32_t idCounter = 1;
  std::int32_t handleCounter = kFirstHandleCounter;
  std::vector<PlayerCommand> commandQueue;
  std::vector<RoomAnimation> roomAnimations;
  std::vector<Vec3> waypoints;  // by waypoint number
  std::vector<TeleportZone> teleportZones;
  RoomClearance clearance;
  std::map<RememberedPositionKey, RememberedPosition> rememberedPositions;
  std::string musicName;
  std::map<std::int32_t, LoopingSound> loopingSounds;  // by sound handle
  std::int64_t tickCount = 0;
  std::int32_t scrollX = 0;  // the view's top-left corner in room-picture pixels
  std::int32_t scrollY = 0;
  ForcedScroll forcedScroll;
  std::int64_t timerStart = 0;
  std::int32_t inputMode = kInputModeNormal;
  std::string pendingRoomName;  // a room change through an exit
  std::int32_t pendingArrivalDoor = -1;
  std::int32_t roomChangeCount = 0;
  std::map<std::uint32_t, std::uint64_t> handledCalls;    // by the World's own script functions
  std::map<std::uint32_t, std::uint64_t> forwardedCalls;  // passed on to the generic answer

 private:
  void setRoomWordsFromAreaTable();
  void enterLoadedRoom(std::unique_ptr<Room> loaded, std::int32_t door, bool arrive,
                       const RoomChangeRequest* request);
  // Resets a traveller for its arrival and stands it there.
  void standTraveller(Character& character, Vec3 position);
  // The point put on the room's floor, or the point itself when the mesh
  // finds no floor.
  Vec3 onFloor(Vec3 point, bool* found = nullptr) const;
  // The exit command: unlock a door on arrival, or walk out, or log that
  // the exit is barred.
  void takeExit(Character& hero, const PlayerCommand& command);
  // Whether the room script lists the door under door_restriction_p.
  bool isDoorRestricted(std::int32_t door);
  // Parts of moveCharacter: following (true when it settled the character's
  // way for this tick), the waypoint circuit, the motion, the arrival at
  // the path's end, teleport zones and the animation clock.
  bool follow(Character& character);
  void walkWaypoints(Character& character);
  void moveAlong(Character& character);
  void arrive(Character& character);
  void teleport(Character& character, Vec3 before);
  void advanceAnimation(Character& character);
  // The room change asked for during the tick, by the story or an exit.
  void changeRoomAtTickEnd();
  // livingEnemies into storage the caller keeps.
  void collectLivingEnemies(std::vector<Character*>& out);

  AudioSink defaultAudio_;
  CombatSink defaultCombat_;
  ItemSink defaultItems_;
  DialogSink defaultDialog_;
  MovieSink defaultMovies_;
  AudioSink* audio_ = nullptr;
  CombatSink* combat_ = nullptr;
  ItemSink* items_ = nullptr;
  DialogSink* dialog_ = nullptr;
  MovieSink* movies_ = nullptr;
  std::unique_ptr<CombatSink> ownedCombat_;
  WorldCombat* combatSystem_ = nullptr;
  std::unique_ptr<WorldMagic> magic_;
  std::unique_ptr<WorldDialogue> dialogue_;
  NavPath walkPath_;  // walkTo's search result, its storage kept from walk to walk
  std::vector<PlayerCommand> runningCommands_;  // the tick's commands; storage kept from tick to tick
  std::vector<Character*> enemies_;              // the clearance check's; storage kept
};

// A party member: the party flag set and one of the World's party entries.
bool isPartyMember(const World& world, const Character& character);

}  // namespace halvex::game
