/*
 * Draws the World's current room each frame. refresh rebuilds the PAK picture, room data and
 * RoomView when the room name or room-change count differs. paintRoomAnimations then decodes films
 * into that picture. draw collects a posed ModelInstance for each drawable character, appends
 * floor items and missiles, renders them with occlusion and shadows, and finally draws the
 * effects. The model and animation caches and the frame scratch persist across frames, while room
 * animation players are dropped with each rebuild.
 */
#include "engine/game/scene.h"

#include <exception>
#include <utility>

#include "engine/core/log.h"
#include "engine/film/smacker_decoder.h"
#include "engine/game/room_film_paint.h"
#include "engine/render/animation_in_place.h"

namespace halvex::game {
namespace {

constexpr float kShadowStrength = 0.5f;

std::unique_ptr<FilmFrameDecoder> openSmacker(const std::uint8_t* bytes, std::size_t size) {
  return std::make_unique<SmackerDecoder>(bytes, size);
}

}  // namespace

Scene::Scene(DataRoot dataRoot, const ItemSystem* items) : Scene(dataRoot, SceneItems(dataRoot, items)) {}

// Members are built in declaration order, so effectView_ and shadow_ read dataRoot_ after it has
// been moved in. modelLookup_ captures this, and copying the Scene is deleted.
Scene::Scene(DataRoot dataRoot, SceneItems items)
    : dataRoot_(std::move(dataRoot)),
      effectView_(dataRoot_),
      items_(std::move(items)),
      shadow_(loadShadowBlob(dataRoot_)),
      openFilm_(openSmacker),
      modelLookup_([this](const std::string& path) { return model(path); }) {}

Scene::~Scene() = default;

const Model* Scene::model(const std::string& path) {
  const CachedModel* cached = models_.find(dataRoot_, path);
  return cached != nullptr ? &cached->model : nullptr;
}

const Animation* Scene::animation(const std::string& path) { return animations_.find(dataRoot_, path); }

void Scene::refresh(const World& world) {
  if (!world.room) return;
  // roomView_ stays null until a build succeeds, so the first call always builds. A failed build
  // is retried on the next call even though roomName_ and roomChangeCount_ were already updated.
  // Re-entering the same room raises roomChangeCount, which forces a rebuild.
  if (roomView_ && roomName_ == world.room->name && roomChangeCount_ == world.roomChangeCount) return;
  roomName_ = world.room->name;
  roomChangeCount_ = world.roomChangeCount;
  roomView_.reset();
  roomAnimations_.clear();
  // The background is read anew: what room animations painted into the old
  // one goes with it.
  ByteBuffer bytes = readFile(world.room->pakPath);
  // Every part is built in a local and moved into the members only after all steps have succeeded.
  // The unique_ptrs keep pak and data at the same addresses when they are moved.
  auto pak = std::make_unique<PakRoom>(parsePak(bytes.data(), bytes.size()));
  auto data = std::make_unique<RoomData>(readRoomData(pak->sections));
  auto view = std::make_unique<RoomView>(*pak, *data, frameThreads_);
  view->setShadow(shadow_);
  pakBytes_ = std::move(bytes);
  pakRoom_ = std::move(pak);
  roomData_ = std::move(data);
  roomView_ = std::move(view);
}

void Scene::reportFilmFailure(const std::string& path, const char* error) {
  // insert's second is true only for a path's first failure, so each path is logged once for the
  // scene's life.
  if (reportedFilms_.insert(path).second) logLine("Raumanimation %s: %s", path.c_str(), error);
}

bool Scene::openFilm(const RoomAnimation& animation, RoomAnimationPlayer& player) {
  try {
    auto file = std::make_unique<MappedFile>(dataRoot_.path(animation.path));
    player.decoder = openFilm_(file->data(), file->size());
    // The file moves into the player only after the decoder has been made, so if that throws the
    // local mapping is simply destroyed.
    player.file = std::move(file);
    return true;
  } catch (const std::exception& e) {
    // A null decoder makes the next paintRoomAnimations call try to open the film again.
    player.decoder.reset();
    reportFilmFailure(animation.path, e.what());
    return false;
  }
}

void Scene::paintRoomAnimations(const World& world) {
  if (!pakRoom_ || !roomData_) return;
  std::string error;
  for (const RoomAnimation* animation : world.roomAnimationsInDrawOrder()) {
    // operator[] makes an empty player for a new id. Players are cleared only when refresh
    // rebuilds.
    RoomAnimationPlayer& player = roomAnimations_[animation->id];
    if (!player.decoder && !openFilm(*animation, player)) continue;
    error.clear();
    // An error text is logged even when advanceTo still asks for a frame to be painted.
    const bool paint = player.advanceTo(animation->frameAt(world.tickCount), animation->loop != 0, error);
    if (!error.empty()) reportFilmFailure(animation->path, error.c_str());
    if (!paint) continue;
    // The film palette is mapped through the room data's colour cube, then the frame is painted at
    // the animation's x and y.
    paintFilmPicture(pakRoom_->picture, filmColourMap(player.decoder->palette(), roomData_->colourCube),
                     player.decoder->shownImage(), animation->x, animation->y);
  }
}

void Scene::pose(const Character& character, const Model& model, ModelInstance& instance) {
  const Animation* posing = character.animation.empty() ? nullptr : animation(character.animation);
  if (posing != nullptr && !posing->unsupported) {
    sampleAnimation(*posing, static_cast<std::uint32_t>(model.nodes.size()), character.animationTime, samples_);
    if (!samples_.empty()) {
      holdInPlace(samples_);
      posedNodeMatrices(model, samples_, instance.nodeMatrices, poseWorkspace_);
      return;
    }
  }
  restNodeMatrices(model, instance.nodeMatrices, poseWorkspace_);
}

void Scene::addCharacter(World& world, const Character& character, std::size_t& used) {
  const std::string name = world.characterModelName(character);
  if (name.empty() || effectView_.drawsAsLight(world, character)) return;
  if (world.isHidden(character.id)) return;
  const Model* found = model(name);
  if (found == nullptr) return;

  // The slots of earlier frames keep their lists' storage.
  if (used == instances_.size()) instances_.emplace_back();
  ModelInstance& instance = instances_[used++];
  instance.model = found;
  instance.position = character.position;
  instance.yaw = character.facing;
  instance.castsShadow = true;
  instance.shadowDiameter = 0.0f;
  // A reused slot still holds the attachments from the last frame.
  instance.attachments.clear();
  pose(character, *found, instance);
  if (character.inParty != 0) {
    items_.attachEquippedItems(character, instance);
  } else {
    // Characters outside the party get their combat items instead, and those models are read
    // through this scene's cache via modelLookup_.
    attachCombatItems(world, character.id, static_cast<std::uint32_t>(found->nodes.size()), modelLookup_,
                      instance.attachments);
  }
}

void Scene::draw(Surface& target, World& world) {
  // Without a room nothing is refreshed, but a view built earlier still renders.
  if (world.room) {
    refresh(world);
    paintRoomAnimations(world);
  }
  if (!roomView_) return;
  std::size_t used = 0;
  for (const auto& [id, character] : world.characters) addCharacter(world, character, used);
  // Slots left over from a frame with more characters are dropped, and floor items and missiles
  // are then appended after the characters.
  instances_.resize(used);
  items_.addFloorItems(world, instances_);
  effectView_.addMissileModels(world, instances_);
  RenderOptions options;
  options.occlusion = true;
  options.shadows = true;
  options.shadowStrength = kShadowStrength;
  roomView_->render(target, world.scrollX, world.scrollY, instances_, options);
  effectView_.draw(target, *roomView_, world);
}

}  // namespace halvex::game
