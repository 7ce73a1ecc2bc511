#pragma once
// The room compositor: one frame of a room is its pre-rendered picture at a
// scroll position, the blob shadows of the figures on the floor, and the
// posed models drawn with the software rasteriser, each model pixel kept or
// hidden by the room's occlusion layers and by a depth picture of the
// room's floor rendered once when the view is made. Other drawers of the
// room ask it whether a point is visible and where a world point lands.

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/model_drawing.h"
#include "engine/render/model_instance.h"
#include "engine/render/model_pose.h"
#include "engine/formats/pak_room.h"
#include "engine/render/band_pool.h"
#include "engine/formats/palette.h"
#include "engine/render/rasterizer.h"
#include "engine/formats/room_data.h"
#include "engine/render/shadow_blob.h"
#include "engine/render/surface.h"
#include "engine/core/vec3.h"

namespace halvex {

struct RenderOptions {
  bool occlusion = true;
  bool shadows = true;
  float shadowStrength = 0.5f;  // the scene's value
};

struct RenderStats {
  std::uint32_t faces = 0;         // faces drawn by drawModel, attachments included
  std::uint32_t modelPixels = 0;   // pixels covered by models
  std::uint32_t hiddenPixels = 0;  // model pixels hidden by the room
  std::uint32_t shadowPixels = 0;  // pixels darkened by shadows
};

class RoomView {
 public:
  // Neither the room nor its data is owned; both must outlive the view.
  // Renders the floor depth when the picture has an area and the geometry
  // faces. A frame is drawn in `threads` bands of rows (1 or less: the
  // caller's thread alone), each on a thread of the view's pool; every
  // band gives its rows what one whole-frame pass would, so the frame does
  // not depend on the number of threads or their timing.
  //
  // With more than one thread the frame is cut into a few bands per
  // thread, so that bands rich in figures and plain ones even out; each
  // figure is posed, projected and set up once per frame, one figure per
  // job, and every band fills the triangles of its own rows.
  RoomView(const PakRoom& pakRoom, const RoomData& roomData, int threads = 1);

  // One frame onto target (the screen): the picture pixel (scrollX,
  // scrollY) at its top-left corner, then shadows, then the instances'
  // models. Reuses the view's scratch buffers between frames.
  RenderStats render(Surface& target, int scrollX, int scrollY, const std::vector<ModelInstance>& instances,
                     const RenderOptions& options);

  // The blob shadow of one instance, darkening the target through the
  // colour cube. A strength that would darken a channel below 0 darkens it
  // to 0.
  void drawShadow(Surface& target, int scrollX, int scrollY, const ModelInstance& instance, float strength,
                  RenderStats& stats) const;

  // Scratch lists for shadows, kept by a caller that draws every frame.
  struct ShadowWorkspace {
    std::vector<std::int32_t> meshNodes;
    std::vector<Vec3> rays;  // per column of the shadow's box: forward + q · right
  };
  void drawShadow(Surface& target, int scrollX, int scrollY, const ModelInstance& instance, float strength,
                  RenderStats& stats, ShadowWorkspace& workspace) const;

  // Whether a point at camera depth `depth` seen at picture pixel (x, y) is
  // in front of the room.
  bool isVisibleAt(int x, int y, float depth) const;

  // The camera's projection with near limit 10.
  bool project(Vec3 point, float& outX, float& outY, float& outDepth) const;

  // A floor point where a standing figure would be well visible; false
  // when the room has no floor face of more than two corners.
  bool visibleStandPoint(Vec3& out) const;

  // The blob under every shadow; size 0 (the start) draws none.
  void setShadow(ShadowBlob blob) { shadow_ = std::move(blob); }
  const ShadowBlob& shadow() const { return shadow_; }

  int threads() const { return pool_.threads(); }
  int width() const { return width_; }
  int height() const { return height_; }
  const ImageCamera& camera() const { return camera_; }
  const ColourTable& palette() const { return palette_; }
  // The room's colour cube: for every 6-bit colour its palette index.
  const std::vector<std::uint8_t>& colourCube() const { return roomData_->colourCube; }
  // width × height values of 1/z of the floor, 0 where there is none;
  // empty without picture area or geometry faces.
  const std::vector<float>& floorDepth() const { return floorDepth_; }

 private:
  // World to the rasteriser's view space, so that its projection equals
  // the camera's.
  Mat4 viewMatrix() const;
  // The rasteriser's view of a frame at that scroll position.
  RasterView frameView(int scrollX, int scrollY) const;
  void renderFloorDepth();
  // isVisibleAt for a pixel of the given tile, which has layers.
  bool isVisibleInTile(const OcclusionTile& tile, int x, int y, float depth) const;
  // One instance's models as triangles: kept for the bands to fill, or
  // drawn as they are set up; with their face count and the scratch kept
  // between frames.
  struct Figure {
    TriangleList triangles;
    ModelDrawWorkspace draw;
    PoseWorkspace pose;
    std::vector<Mat4> attachmentNodes;
    std::uint32_t faces = 0;
  };
  // A band of the frame's rows with the scratch its drawing keeps between
  // frames, and what it counted in the last frame.
  struct Band {
    int firstRow = 0;
    int lastRow = -1;
    std::unique_ptr<Rasterizer> rasterizer;
    Figure figure;  // drawn at once, when the band draws the figures itself
    ShadowWorkspace shadow;
    RenderStats stats;
  };
  struct Frame {
    Surface* target;
    int scrollX;
    int scrollY;
    const std::vector<ModelInstance>* instances;
    const RenderOptions* options;
    bool figuresSetUp;  // the figures_ hold the instances' triangles
  };
  // Makes the bands and the scratch picture for a target of that size.
  void prepareBands(int width, int height);
  // The instance's model and attachments into the figure's list, which
  // was started for the frame's view; their faces into the figure's count.
  void addFigure(Figure& figure, const ModelInstance& instance) const;
  // Everything the frame draws in the band's rows.
  void renderBand(Band& band, const Frame& frame);
  void drawShadowRows(Surface& target, int scrollX, int scrollY, const ModelInstance& instance, float strength,
                      RenderStats& stats, ShadowWorkspace& workspace, int firstRow, int lastRow) const;
  // The model pixels of a band's rasteriser onto the target, each kept or
  // hidden by the room.
  void composeModels(Surface& target, const Rasterizer& rasterizer, int scrollX, int scrollY, bool occlusion,
                     RenderStats& stats) const;
  struct ComposedRow {
    const float* depth;
    const std::uint32_t* scratch;
    std::uint32_t* target;
    int pictureY;
  };
  void composeColumns(const ComposedRow& row, int first, int last, int scrollX, bool occlusion,
                      RenderStats& stats) const;

  const PakRoom* pakRoom_;
  const RoomData* roomData_;
  int width_;
  int height_;
  ImageCamera camera_;
  ColourTable palette_;
  ShadowBlob shadow_;
  std::vector<float> floorDepth_;

  // Frame scratch, kept between frames: the bands' rasterisers are reset
  // to their fresh state each frame, and only scratch pixels drawn in the
  // frame are read, so a frame is the same as with new buffers.
  std::unique_ptr<Surface> scratch_;
  std::vector<Band> bands_;
  std::vector<Figure> figures_;
  BandPool pool_;
};

}  // namespace halvex
