#pragma once
// The game session's view of the World's room: each frame the room's
// picture with its room animations painted in, every visible character's
// model posed from its current animation, the party's held items and the
// items on the floor (SceneItems), blob shadows and occlusion, then the
// effects. The scene keeps its own copy of the room's picture objects,
// rebuilt whenever the World enters a room (also the same one again), and
// caches of the character models and animations, which grow for the
// scene's life. Everything runs on the game thread.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "common/files.h"
#include "engine/core/data_root.h"
#include "engine/film/film_frame_decoder.h"
#include "engine/formats/anm_sample.h"
#include "engine/formats/pak_room.h"
#include "engine/formats/room_data.h"
#include "engine/game/combat_items.h"
#include "engine/game/effect_view.h"
#include "engine/game/room_animation_player.h"
#include "engine/game/scene_items.h"
#include "engine/render/data_file_cache.h"
#include "engine/render/model_instance.h"
#include "engine/render/model_pose.h"
#include "engine/render/room_view.h"
#include "engine/render/shadow_blob.h"
#include "engine/render/surface.h"
#include "engine/world/world.h"

namespace halvex::game {

class Scene {
 public:
  // Makes the decoder of a room animation's film over its mapped bytes;
  // throws for a film it cannot read.
  using FilmOpener = std::function<std::unique_ptr<FilmFrameDecoder>(const std::uint8_t* bytes, std::size_t size)>;

  // Reads the blob shadow (sprites/shadow.spr); its errors pass to the
  // caller. Without an item system (null) the scene shows no items; the
  // item system must outlive the scene.
  explicit Scene(DataRoot dataRoot, const ItemSystem* items = nullptr);
  // The same with the items of an earlier scene, whose models and spin
  // animation are then not read again.
  Scene(DataRoot dataRoot, SceneItems items);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  // How many threads draw each frame of the rooms entered from now on; 1
  // (the start) draws on the caller's thread alone.
  void setFrameThreads(int threads) { frameThreads_ = threads; }

  // Composes the room into the target (refreshing the picture objects and
  // painting the room animations first when the World has a room). Draws
  // nothing before the first refresh. The errors of a rebuild pass on.
  void draw(Surface& target, World& world);
  // Rebuilds the room picture objects when the World's room name or its
  // room-change count changed since they were built; nothing without a
  // room. The PAK file's and readers' errors pass on.
  void refresh(const World& world);
  // Advances every room animation to its frame at the World's tick and
  // paints new frames into the background. A film that cannot be opened
  // is tried again on every call and reported once per path.
  void paintRoomAnimations(const World& world);

  // The caches: a path is read once; a failure is logged once and
  // answered with null from then on.
  const Model* model(const std::string& path);
  const Animation* animation(const std::string& path);

  // Replaces the film decoder of room animations (Smacker by default).
  void setFilmOpener(FilmOpener opener) { openFilm_ = std::move(opener); }

  // The models of the last frame drawn, in drawing order.
  const std::vector<ModelInstance>& instances() const { return instances_; }
  // The room picture objects; null before the first refresh.
  RoomView* roomView() const { return roomView_.get(); }
  const PakRoom* pakRoom() const { return pakRoom_.get(); }
  EffectView& effectView() { return effectView_; }
  SceneItems& items() { return items_; }

 private:
  // Fills instances_[used] for the character and counts it, unless the
  // character is not drawn.
  void addCharacter(World& world, const Character& character, std::size_t& used);
  // Rest pose, or the pose of the character's animation with its root
  // held at the character's position.
  void pose(const Character& character, const Model& model, ModelInstance& instance);
  // Opens the film of a player without decoder; false (logged once per
  // path) when that fails.
  bool openFilm(const RoomAnimation& animation, RoomAnimationPlayer& player);
  void reportFilmFailure(const std::string& path, const char* error);

  DataRoot dataRoot_;
  EffectView effectView_;
  SceneItems items_;
  ShadowBlob shadow_;
  std::string roomName_;
  std::int32_t roomChangeCount_ = -1;
  ByteBuffer pakBytes_;
  std::unique_ptr<PakRoom> pakRoom_;
  std::unique_ptr<RoomData> roomData_;
  std::unique_ptr<RoomView> roomView_;
  int frameThreads_ = 1;
  std::map<std::int32_t, RoomAnimationPlayer> roomAnimations_;
  ModelFileCache models_{"Modell", parseCachedModel};
  AnimationFileCache animations_{"Animation", parseCachedAnimation};
  FilmOpener openFilm_;
  std::set<std::string> reportedFilms_;  // film paths whose failure was logged
  ModelLookup modelLookup_;

  // Frame scratch, kept between frames so that posing allocates nothing
  // once warm.
  std::vector<ModelInstance> instances_;
  std::vector<NodePose> samples_;
  PoseWorkspace poseWorkspace_;
};

}  // namespace halvex::game
