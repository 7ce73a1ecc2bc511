/*
 * Builds a room scene from -actor texts. The constructor reads the room pak and finds a default
 * standing spot. Each actor text becomes a SceneFigure with a cached model, an optional animation,
 * a position on the floor, a facing and at most one attachment, and the scene is then logged.
 * update scrolls on the arrow keys, toggles occlusion on Tab and re-poses animated figures from
 * the elapsed seconds; draw copies the figures' instances into a reused list and renders them
 * through the RoomView. Models are cached per data path, so figures and attachments naming the
 * same file share one Model.
 */
#include "engine/tools/viewers/room_scene_viewer.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <stdexcept>

#include "engine/core/log.h"
#include "engine/core/number_text.h"
#include "engine/core/rect.h"
#include "engine/formats/anm_sample.h"
#include "engine/formats/floor_queries.h"
#include "engine/render/animation_in_place.h"
#include "engine/render/model_pose.h"
#include "engine/render/shadow_blob.h"
#include "engine/render/surface.h"
#include "engine/tools/viewers/view_scroll.h"
#include "engine/world/world.h"

namespace halvex {

namespace {

// The node an attached model goes to when its field has no '@' part.
constexpr int kDefaultAttachmentNode = 39;

// An empty field counts as absent, so "m::3,4" sets a position but no animation.
bool fieldGiven(const std::vector<std::string>& fields, std::size_t i) { return fields.size() > i && !fields[i].empty(); }

// Reads "%f,%f" as the C library would; false unless both numbers are read.
bool readPosition(const std::string& text, float& x, float& z) {
  // strtof skips leading white space: "12,-4" gives x 12 and z -4, "12" fails for want of the
  // comma, and text after the second number is ignored.
  const char* p = text.c_str();
  char* end = nullptr;
  const float a = std::strtof(p, &end);
  if (end == p || *end != ',') return false;
  p = end + 1;
  const float b = std::strtof(p, &end);
  if (end == p) return false;
  x = a;
  z = b;
  return true;
}


// The file bytes are freed on return; unlike models, no buffer is kept beside the animation.
Animation readAnimation(const DataRoot& dataRoot, const std::string& path) {
  const ByteBuffer bytes = readFile(dataRoot.path(path));
  return parseAnm(bytes.data(), viewOf(bytes).size);
}

}  // namespace

std::vector<std::string> splitText(const std::string& text, char separator) {
  // Starting with one field means the result is never empty, and a leading or trailing separator
  // gives an empty first or last field: ":a" gives "" and "a".
  std::vector<std::string> fields(1);
  for (const char c : text) {
    if (c == separator) {
      fields.emplace_back();
    } else {
      fields.back() += c;
    }
  }
  return fields;
}

std::string folderPart(const std::string& path) {
  const std::size_t cut = path.find_last_of("/\\");
  // The separator is kept, so the result joins straight onto a file name.
  return cut == std::string::npos ? std::string() : path.substr(0, cut + 1);
}

const Model* RoomSceneViewer::modelFor(const DataRoot& dataRoot, const std::string& path) {
  // operator[] inserts an empty entry on first use, and it is filled below; if reading or parsing
  // throws, the entry stays empty and the next call tries again. Each model sits behind its own
  // unique_ptr together with its file bytes, and the returned pointer stays valid as the map
  // grows.
  std::unique_ptr<CachedModel>& entry = models_[path];
  if (!entry) {
    auto cached = std::make_unique<CachedModel>();
    cached->bytes = readFile(dataRoot.path(path));
    cached->model = parseChr(cached->bytes.data(), viewOf(cached->bytes).size);
    entry = std::move(cached);
  }
  return &entry->model;
}

RoomSceneViewer::RoomSceneViewer(const DataRoot& dataRoot, const std::string& roomName,
                                 const std::vector<std::string>& actors, int scrollX, int scrollY)
    : scrollX_(scrollX), scrollY_(scrollY) {
  // The pak bytes stay a member for the viewer's lifetime, beside the room parsed from them.
  pakBytes_ = readFile(dataRoot.roomPakPath(roomName));
  room_ = parsePak(pakBytes_.data(), pakBytes_.size());
  roomData_ = readRoomData(room_.sections);
  view_ = std::make_unique<RoomView>(room_, roomData_);

  view_->setShadow(loadShadowBlob(dataRoot));

  Vec3 stand;
  // Without a visible standing spot, figures that give no position go to the origin.
  const bool hasFloor = view_->visibleStandPoint(stand);
  if (!hasFloor) stand = Vec3{};

  for (const std::string& actor : actors) {
    const std::vector<std::string> fields = splitText(actor, ':');
    SceneFigure figure;
    figure.name = fields[0];
    figure.model = modelFor(dataRoot, fields[0]);

    if (fieldGiven(fields, 1)) {
      std::string path = fields[1];
      // Only '/' marks a path here. A bare name is tried beside the model's file, else under
      // chars/anims/: model a/b/m.chr with w.anm tries a/b/w.anm first.
      if (path.find('/') == std::string::npos) {
        const std::string beside = folderPart(fields[0]) + path;
        path = fileExists(dataRoot.path(beside)) ? beside : "chars/anims/" + path;
      }
      figure.animation = readAnimation(dataRoot, path);
      figure.hasAnimation = true;
    }

    // A given x,z replaces only x and z, so y keeps the stand height, which the floor query uses
    // as its reference height.
    Vec3 position = stand;
    if (fieldGiven(fields, 2)) {
      if (!readPosition(fields[2], position.x, position.z)) {
        throw std::runtime_error("-actor: Lage als x,z erwartet: " + actor);
      }
    } else if (!hasFloor) {
      position = Vec3{};
    }
    float floorY = 0.0f;
    // On success the figure stands on the floor found at x,z; otherwise it keeps its y and the
    // miss is logged.
    if (floorHeightAt(roomData_.geometry, position.x, position.z, stand.y, floorY)) {
      position.y = floorY;
    } else {
      logLine("Figur %s: keine Bodenfläche unter %.0f,%.0f, Höhe %.0f", figure.name.c_str(),
              static_cast<double>(position.x), static_cast<double>(position.z), static_cast<double>(position.y));
    }

    ModelInstance& instance = figure.instance;
    instance.model = figure.model;
    instance.position = position;
    if (fieldGiven(fields, 3)) instance.yaw = static_cast<float>(leadingNumber(fields[3]));
    if (fieldGiven(fields, 4)) {
      const std::vector<std::string> parts = splitText(fields[4], '@');
      ModelAttachment attachment;
      attachment.model = modelFor(dataRoot, parts[0]);
      // "m.chr@12" attaches m.chr at node 12.
      attachment.node = parts.size() > 1 ? leadingInt(parts[1].c_str()) : kDefaultAttachmentNode;
      instance.attachments.push_back(attachment);
    }
    instance.castsShadow = true;
    // Rest-pose matrices give an unanimated figure its pose; update replaces them each pass for
    // animated figures.
    instance.nodeMatrices = restNodeMatrices(*figure.model);
    figures_.push_back(std::move(figure));
  }

  // A requested scroll of 0,0 counts as none. The view then moves so the first figure's projected
  // foot lands at frame pixel 320,300, before clamping.
  if (scrollX_ == 0 && scrollY_ == 0 && !figures_.empty()) {
    float x, y, depth;
    if (view_->project(figures_.front().instance.position, x, y, depth)) {
      // A figure placed far off projects far off: clamped before the
      // conversion, and the offset taken in 64 bits.
      scrollX_ = clampToInt(static_cast<long long>(clampFloatToInt(x)) - 320);
      scrollY_ = clampToInt(static_cast<long long>(clampFloatToInt(y)) - 300);
    }
  }
  // Clamped in every case, a scroll given by the caller included.
  clampScroll(kFrameWidth, kFrameHeight);

  logLine("Raumszene %s: %dx%d, Brennweite %.1f Pixel, Standplatz ohne Angabe %.0f %.0f %.0f", roomName.c_str(),
          room_.picture.width, room_.picture.height, static_cast<double>(view_->camera().focal),
          static_cast<double>(stand.x), static_cast<double>(stand.y), static_cast<double>(stand.z));
  for (const SceneFigure& figure : figures_) {
    const Vec3 p = figure.instance.position;
    Vec3 low, high;
    posedBounds(*figure.model, figure.instance.nodeMatrices, low, high);
    float footX = 0.0f, footY = 0.0f, footDepth = 0.0f, headX = 0.0f, headY = 0.0f, headDepth = 0.0f;
    float pixels = 0.0f;
    const bool foot = view_->project(p, footX, footY, footDepth);
    // The head point is the foot raised by the posed bounds' top, so footY − headY is the figure's
    // height in frame pixels; it stays 0 unless both points project.
    const bool head = view_->project(Vec3{p.x, p.y + high.y, p.z}, headX, headY, headDepth);
    if (!foot) footX = footY = footDepth = 0.0f;
    if (foot && head) pixels = footY - headY;
    logLine(
        "Figur %s bei %.0f %.0f %.0f, Blick %.0f Grad: Höhe %.0f Einheiten = %.0f Pixel, Fuß bei Pixel %.0f,%.0f, "
        "Kameratiefe %.0f",
        figure.name.c_str(), static_cast<double>(p.x), static_cast<double>(p.y), static_cast<double>(p.z),
        static_cast<double>(figure.instance.yaw), static_cast<double>(high.y - low.y), static_cast<double>(pixels),
        static_cast<double>(footX), static_cast<double>(footY), static_cast<double>(footDepth));
  }
}

void RoomSceneViewer::clampScroll(int viewWidth, int viewHeight) {
  // halvex:: names the free function, which this member would otherwise hide.
  scrollX_ = halvex::clampScroll(scrollX_, room_.picture.width, viewWidth);
  scrollY_ = halvex::clampScroll(scrollY_, room_.picture.height, viewHeight);
}

void RoomSceneViewer::update(const GameWindow* window, double seconds) {
  if (window != nullptr) {
    // Each held arrow moves the view 8 pixels per pass, so opposite keys cancel out.
    if (window->keys[vk::kLeft]) scrollX_ -= 8;
    if (window->keys[vk::kRight]) scrollX_ += 8;
    if (window->keys[vk::kUp]) scrollY_ -= 8;
    if (window->keys[vk::kDown]) scrollY_ += 8;
    const bool tabDown = window->keys[vk::kTab];
    // The toggle fires on the press only, so holding Tab flips occlusion once.
    if (tabDown && !tabWasDown_) options_.occlusion = !options_.occlusion;
    tabWasDown_ = tabDown;
  }
  // Clamped even without a window, so the scroll always stays on the picture.
  clampScroll(kFrameWidth, kFrameHeight);

  for (SceneFigure& figure : figures_) {
    if (!figure.hasAnimation) continue;
    const double frame =
        std::fmod(seconds * game::kAnimationFramesPerSecond, static_cast<double>(figure.animation.lastFrame) + 1.0);
    // samples_ and poseWorkspace_ are shared by all figures; each figure is sampled and posed
    // before the next one reuses them.
    sampleAnimation(figure.animation, static_cast<std::uint32_t>(figure.model->nodes.size()),
                    static_cast<float>(frame), samples_);
    holdInPlace(samples_);
    posedNodeMatrices(*figure.model, samples_, figure.instance.nodeMatrices, poseWorkspace_);
  }
}

void RoomSceneViewer::draw(Surface& surface) {
  // Assigned element by element, so the lists keep their storage.
  drawList_.resize(figures_.size());
  for (std::size_t i = 0; i < figures_.size(); ++i) drawList_[i] = figures_[i].instance;
  const RenderStats stats = view_->render(surface, scrollX_, scrollY_, drawList_, options_);
  // The render stats are logged for the first drawn frame only.
  if (!drawLogged_) {
    drawLogged_ = true;
    logLine("Szene: %u Flächen, %u Figurenpixel, davon %u verdeckt, %u Schattenpixel", stats.faces,
            stats.modelPixels, stats.hiddenPixels, stats.shadowPixels);
  }
}

}  // namespace halvex
