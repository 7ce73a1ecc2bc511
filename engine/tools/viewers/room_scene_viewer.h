#pragma once
// A room with figures composed the way the game draws a scene, without
// running the game: background, posed character models on the floor, their
// blob shadows and the room's occlusion. Each -actor text is
// "model[:animation[:x,z[:facing[:attached model[@node]]]]]".

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "common/files.h"
#include "engine/formats/anm_animation.h"
#include "engine/formats/chr_model.h"
#include "engine/core/data_root.h"
#include "engine/window/game_window.h"
#include "engine/render/model_instance.h"
#include "engine/render/model_pose.h"
#include "engine/formats/pak_room.h"
#include "engine/formats/room_data.h"
#include "engine/render/room_view.h"
#include "engine/render/surface.h"

namespace halvex {

// The text cut at every separator, empty fields kept ("" gives one field).
std::vector<std::string> splitText(const std::string& text, char separator);

// The path up to and including its last '/' or '\'; empty without one.
std::string folderPart(const std::string& path);

struct SceneFigure {
  std::string name;  // the model's data path
  const Model* model = nullptr;
  bool hasAnimation = false;
  Animation animation;
  ModelInstance instance;
};

class RoomSceneViewer {
 public:
  // Builds the scene and logs it. Reader errors and a malformed position
  // ("-actor: Lage als x,z erwartet: ") pass to the caller.
  RoomSceneViewer(const DataRoot& dataRoot, const std::string& roomName, const std::vector<std::string>& actors,
                  int scrollX, int scrollY);

  RoomSceneViewer(const RoomSceneViewer&) = delete;
  RoomSceneViewer& operator=(const RoomSceneViewer&) = delete;

  // Keys (the window may be null) and animation, once per loop pass.
  void update(const GameWindow* window, double seconds);
  void draw(Surface& surface);
  void clampScroll(int viewWidth, int viewHeight);

  // The cached model of a data path, read and parsed on first use.
  const Model* modelFor(const DataRoot& dataRoot, const std::string& path);

  const std::vector<SceneFigure>& figures() const { return figures_; }
  int scrollX() const { return scrollX_; }
  int scrollY() const { return scrollY_; }
  const RenderOptions& options() const { return options_; }

 private:
  struct CachedModel {
    ByteBuffer bytes;
    Model model;
  };

  ByteBuffer pakBytes_;
  PakRoom room_;
  RoomData roomData_;
  std::unique_ptr<RoomView> view_;
  std::map<std::string, std::unique_ptr<CachedModel>> models_;
  std::vector<SceneFigure> figures_;
  int scrollX_ = 0;
  int scrollY_ = 0;
  RenderOptions options_;
  bool tabWasDown_ = false;
  bool drawLogged_ = false;
  std::vector<ModelInstance> drawList_;
  std::vector<NodePose> samples_;
  PoseWorkspace poseWorkspace_;
};

}  // namespace halvex
