/*
 * Turns a RoomSpec into room sections, then into PAK bytes, then into a file. geometryOf shares
 * vertices between faces and gives each face bounds and a plane. It also gathers the floor
 * outlines (kind low byte 1) and counts how many outlines hold each edge. addFloorData needs those
 * counts to find transitions on shared edges, border edges held by one floor only, and steps
 * between border edges. occlusionOf cuts the spec's occluders into 32 × 32 tiles of layered masks.
 * roomSections bundles these with the picture, camera and colour cube, roomParts encodes them, and
 * writeRoom stores the result.
 */
#include "tests/kit/room_writer.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <map>
#include <stdexcept>
#include <utility>

#include "tests/kit/raw_writer.h"

namespace kit {
namespace {

// Marks that no occluder covers a pixel. The code compares against it with == and !=.
constexpr float kFarRoomWriter = std::numeric_limits<float>::infinity();

Point3 midpoint(const Point3& a, const Point3& b) {
  return Point3{(a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f, (a.z + b.z) * 0.5f};
}

// The outline's normal by Newell's sums, of length 1; floors face upwards.
// (0, 1, 0) for an outline without area.
Point3 faceNormal(const RoomFace& face) {
  double nx = 0.0;
  double ny = 0.0;
  double nz = 0.0;
  const std::size_t n = face.corners.size();
  for (std::size_t i = 0; i < n; ++i) {
    const Point3& a = face.corners[i];
    const Point3& b = face.corners[(i + 1) % n];
    nx += (static_cast<double>(a.y) - b.y) * (static_cast<double>(a.z) + b.z);
    ny += (static_cast<double>(a.z) - b.z) * (static_cast<double>(a.x) + b.x);
    nz += (static_cast<double>(a.x) - b.x) * (static_cast<double>(a.y) + b.y);
  }
  const double length = std::sqrt(nx * nx + ny * ny + nz * nz);
  if (length == 0.0) return Point3{0.0f, 1.0f, 0.0f};
  const double sign = ((face.kind & 0xFFu) == 1 && ny < 0.0) ? -1.0 : 1.0;
  return Point3{static_cast<float>(sign * nx / length), static_cast<float>(sign * ny / length),
                static_cast<float>(sign * nz / length)};
}

// Vertices shared between faces by equal coordinates.
class VertexList {
 public:
  // The search is linear and matches exact coordinates, so points that differ by any rounding stay
  // separate. The cap keeps every index within uint16.
  std::uint16_t add(const Point3& p) {
    for (std::size_t i = 0; i < points_.size(); ++i) {
      if (points_[i] == p) return static_cast<std::uint16_t>(i);
    }
    if (points_.size() >= 65536) throw std::invalid_argument("kit: more than 65,536 vertices");
    points_.push_back(p);
    return static_cast<std::uint16_t>(points_.size() - 1);
  }
  const std::vector<Point3>& points() const { return points_; }

 private:
  std::vector<Point3> points_;
};

using Edge = std::pair<std::uint16_t, std::uint16_t>;

// Ordering the pair lets two outlines that walk a shared edge in opposite directions count it as
// the same edge.
Edge undirected(std::uint16_t a, std::uint16_t b) { return a < b ? Edge{a, b} : Edge{b, a}; }

// The geometry's floors as lists of vertex indices.
struct FloorOutlines {
  // Holds one entry per floor face in face order, so floor numbers count floors only: in
  // sampleRoomSpec, faces 0, 2 and 3 are floors 0, 1 and 2.
  std::vector<std::vector<std::uint16_t>> corners;
  std::map<Edge, int> useCount;  // how many floor outlines hold each edge

  // Corner k's edge runs to corner k + 1, and the last corner wraps to corner 0.
  Edge edge(std::uint32_t floor, std::uint32_t corner) const {
    const std::vector<std::uint16_t>& c = corners.at(floor);
    if (corner >= c.size()) throw std::invalid_argument("kit: floor edge out of range");
    return undirected(c[corner], c[(corner + 1) % c.size()]);
  }
};

std::pair<Point3, Point3> edgePoints(const std::vector<Point3>& vertices, const std::vector<std::uint16_t>& corners,
                                     std::size_t k) {
  return {vertices[corners[k]], vertices[corners[(k + 1) % corners.size()]]};
}

// Every floor and its edge counts must be gathered first. Border edges are built before steps
// because steps look their edges up among the border records.
void addFloorData(const RoomSpec& spec, const FloorOutlines& floors, const std::vector<Point3>& vertices,
                  FloorDataSection& data) {
  for (std::size_t i = 0; i < spec.transitions.size(); ++i) {
    const FloorLink& link = spec.transitions[i];
    const std::vector<std::uint16_t>& a = floors.corners.at(link.floorA);
    bool found = false;
    // Only the first edge of floor A that floor B also holds is recorded, and its vertex indices
    // keep floor A's order. In sampleRoomSpec, floors 0 and 2 share the edge at x = 200 from z
    // −200 to 0.
    for (std::size_t k = 0; k < a.size() && !found; ++k) {
      const Edge e = floors.edge(link.floorA, static_cast<std::uint32_t>(k));
      const std::vector<std::uint16_t>& b = floors.corners.at(link.floorB);
      for (std::size_t m = 0; m < b.size() && !found; ++m) {
        if (floors.edge(link.floorB, static_cast<std::uint32_t>(m)) != e) continue;
        const auto [p, q] = edgePoints(vertices, a, k);
        data.transitions.push_back({a[k], a[(k + 1) % a.size()], midpoint(p, q), link.floorA, link.floorB,
                                    0x77000000u + static_cast<std::uint32_t>(i),
                                    0x88000000u + static_cast<std::uint32_t>(i)});
        found = true;
      }
    }
    if (!found) throw std::invalid_argument("kit: linked floors share no edge");
  }

  std::map<std::pair<std::uint32_t, std::uint32_t>, std::uint32_t> borderIndex;
  for (std::uint32_t f = 0; f < floors.corners.size(); ++f) {
    const std::vector<std::uint16_t>& c = floors.corners[f];
    for (std::uint32_t k = 0; k < c.size(); ++k) {
      // Edges held by more than one floor outline get no border record; in sampleRoomSpec this
      // skips the x = 200 edge of floors 0 and 2.
      if (floors.useCount.at(floors.edge(f, k)) > 1) continue;
      const auto index = static_cast<std::uint32_t>(data.borderEdges.size());
      // Remembers which border record each floor corner got, for the steps below.
      borderIndex[{f, k}] = index;
      const auto [p, q] = edgePoints(vertices, c, k);
      data.borderEdges.push_back({c[k], c[(k + 1) % c.size()], p, q, 0x99000000u + index, 0xAA000000u + index});
    }
  }

  for (std::size_t i = 0; i < spec.steps.size(); ++i) {
    const FloorStep& step = spec.steps[i];
    const auto a = borderIndex.find({step.floorA, step.cornerA});
    const auto b = borderIndex.find({step.floorB, step.cornerB});
    // A step that names a shared edge, or a corner that has no border record, throws.
    if (a == borderIndex.end() || b == borderIndex.end()) throw std::invalid_argument("kit: step edge is no border edge");
    const BorderEdgeRecord& ea = data.borderEdges[a->second];
    const BorderEdgeRecord& eb = data.borderEdges[b->second];
    data.steps.push_back({step.floorA, step.floorB, a->second, b->second, midpoint(ea.pointA, ea.pointB),
                          midpoint(eb.pointA, eb.pointB), 0xBB000000u + static_cast<std::uint32_t>(i),
                          0xCC000000u + static_cast<std::uint32_t>(i)});
  }
}

// The occluder's depth at a pixel; far outside it.
float occluderDepth(const Occluder& o, int x, int y) {
  if (x < o.x0 || x >= o.x1 || y < o.y0 || y >= o.y1) return kFarRoomWriter;
  // An occluder without per-pixel depths has its flat depth over the whole box.
  if (o.depths.empty()) return o.depth;
  const std::size_t width = static_cast<std::size_t>(o.x1 - o.x0);
  return o.depths.at(static_cast<std::size_t>(y - o.y0) * width + static_cast<std::size_t>(x - o.x0));
}

// The surface depth at a pixel: the nearest occluder over it, else far.
float surfaceDepth(const std::vector<Occluder>& occluders, int x, int y) {
  float depth = kFarRoomWriter;
  for (const Occluder& o : occluders) depth = std::min(depth, occluderDepth(o, x, y));
  return depth;
}

// The depth of the occluder's layer in the tile at (x0, y0): the farthest
// pixel it covers there; far when it covers none.
float layerDepth(const Occluder& o, int x0, int y0) {
  if (o.x0 >= x0 + 32 || o.x1 <= x0 || o.y0 >= y0 + 32 || o.y1 <= y0) return kFarRoomWriter;
  if (o.depths.empty()) return o.depth;
  float farthest = kFarRoomWriter;
  for (int y = std::max(y0, o.y0); y < std::min(y0 + 32, o.y1); ++y) {
    for (int x = std::max(x0, o.x0); x < std::min(x0 + 32, o.x1); ++x) {
      const float d = occluderDepth(o, x, y);
      // Pixels inside the box with far depth, where the occluder does not show, are skipped, so
      // the result is the largest depth the occluder has in the tile.
      if (d != kFarRoomWriter && (farthest == kFarRoomWriter || d > farthest)) farthest = d;
    }
  }
  return farthest;
}

OcclusionTileSpec occlusionTile(const std::vector<Occluder>& occluders, int x0, int y0) {
  std::vector<float> depths;
  for (const Occluder& o : occluders) {
    const float depth = layerDepth(o, x0, y0);
    if (depth != kFarRoomWriter) depths.push_back(depth);
  }
  // Layers go farthest first, and occluders at exactly equal depth in the tile share one layer.
  std::sort(depths.begin(), depths.end(), std::greater<float>());
  depths.erase(std::unique(depths.begin(), depths.end()), depths.end());
  OcclusionTileSpec tile;
  for (const float depth : depths) {
    OcclusionLayerSpec layer;
    layer.depth = depthUnits(depth);
    for (int j = 0; j < 32; ++j) {
      for (int k = 0; k < 32; ++k) {
        // A layer's bit is set where the nearest occluder is farther than the layer, or where no
        // occluder lies. Example: sampleRoomSpec has a box at x 40–72, y 64–192 at depth 300 and a
        // box at x 48–160, y 96–128 at depth 800. In the tile at (32, 96), the 800 layer clears
        // pixel (50, 100), covered by both boxes, and sets (35, 100), covered by neither. The 300
        // layer sets (100, 100), where only the 800 box lies.
        if (surfaceDepth(occluders, x0 + k, y0 + j) > depth) layer.rows[static_cast<std::size_t>(j)] |= 1u << k;
      }
    }
    tile.layers.push_back(layer);
  }
  return tile;
}

}  // namespace

std::uint32_t exitParam(const ExitTarget& t) {
  if (t.number > 15 || t.doorSet > 15) throw std::invalid_argument("kit: exit number or door set above 15");
  // Packs area, room and exit into the low three bytes, the number into bits 24–27 and the door
  // set into bits 28–31. Area 1, room 2, exit 3, number 10 and door set 5 give 0x5A030201.
  return std::uint32_t{t.area} | (std::uint32_t{t.room} << 8) | (std::uint32_t{t.exit} << 16) |
         (std::uint32_t{t.number} << 24) | (std::uint32_t{t.doorSet} << 28);
}

std::vector<Point3> uprightOutline(Point3 a, Point3 b, float h) {
  // A quad standing on edge a–b and raised by h in y, with its corners in order around it.
  return {a, b, {b.x, b.y + h, b.z}, {a.x, a.y + h, a.z}};
}

RoomFace floorFace(std::vector<Point3> corners) { return RoomFace{1, 0, std::move(corners)}; }

std::vector<Point3> lyingOutline(float x0, float z0, float x1, float z1, float y) {
  return {{x0, y, z0}, {x1, y, z0}, {x1, y, z1}, {x0, y, z1}};
}

RoomFace floorRect(float x0, float z0, float x1, float z1, float y) { return floorFace(lyingOutline(x0, z0, x1, z1, y)); }

RoomFace solidTop(float x0, float z0, float x1, float z1, float y) {
  // Kind 0, wound opposite to lyingOutline so that its Newell normal faces up without a flip.
  return RoomFace{0, 0, {{x0, y, z0}, {x0, y, z1}, {x1, y, z1}, {x1, y, z0}}};
}

RoomFace exitFace(std::vector<Point3> corners, const ExitTarget& target) {
  return RoomFace{3, exitParam(target), std::move(corners)};
}

RoomFace clickZoneFace(std::vector<Point3> corners, std::uint8_t id) {
  // The low byte 4 is the kind that floor checks see, and the zone id takes bits 8 to 15.
  return RoomFace{4u | (std::uint32_t{id} << 8), 0, std::move(corners)};
}

DoorSetWords doorSetWords(const DoorSetSpec& set, std::uint32_t number) {
  DoorSetWords words{};
  // Every word starts as a filler built from a fixed high byte, the set number shifted by 8 and
  // the word index. The four points then overwrite words 1–3, 4–6, 10–12 and 16–18.
  for (std::uint32_t w = 0; w < words.size(); ++w) words[w] = 0xD5000000u | (number << 8) | w;
  auto put = [&words](std::size_t first, const Point3& p) {
    words[first] = floatBits(p.x);
    words[first + 1] = floatBits(p.y);
    words[first + 2] = floatBits(p.z);
  };
  put(1, set.a);
  put(4, set.b);
  put(10, set.c);
  put(16, set.d);
  return words;
}

OcclusionSection occlusionOf(const RoomSpec& spec) {
  OcclusionSection section;
  // Tile counts round up: a 320 × 240 picture gives 10 × 8 tiles, with the last row reaching past
  // the picture.
  section.tilesX = (spec.width + 31) / 32;
  section.tilesY = (spec.height + 31) / 32;
  for (std::uint32_t r = 0; r < section.tilesY; ++r) {
    for (std::uint32_t c = 0; c < section.tilesX; ++c) {
      section.tiles.push_back(occlusionTile(spec.occluders, static_cast<int>(32 * c), static_cast<int>(32 * r)));
    }
  }
  // Extra areas are copied from the spec, not derived from occluders. sampleRoomSpec puts its two
  // extra tiles at columns 10 and 11 of row 2, just right of its 10-column grid.
  section.extras = spec.occlusionExtras;
  return section;
}

GeometrySection geometryOf(const RoomSpec& spec) {
  GeometrySection g;
  VertexList vertices;
  FloorOutlines floors;
  for (std::size_t i = 0; i < spec.faces.size(); ++i) {
    const RoomFace& face = spec.faces[i];
    GeometryFaceRecord record;
    for (const Point3& p : face.corners) record.corners.push_back(vertices.add(p));
    if (!face.corners.empty()) {
      record.min = record.max = face.corners[0];
      for (const Point3& p : face.corners) {
        record.min = Point3{std::min(record.min.x, p.x), std::min(record.min.y, p.y), std::min(record.min.z, p.z)};
        record.max = Point3{std::max(record.max.x, p.x), std::max(record.max.y, p.y), std::max(record.max.z, p.z)};
      }
    }
    const Point3 normal = faceNormal(face);
    const Point3 first = face.corners.empty() ? Point3{} : face.corners[0];
    // d makes normal · p + d zero at the first corner, and so over the whole plane when the face
    // is flat.
    record.planeD = -(normal.x * first.x + normal.y * first.y + normal.z * first.z);
    record.kind = face.kind;
    record.param = face.param;
    record.group = static_cast<std::uint16_t>(i);
    g.floorData.planes.push_back(normal);
    if ((face.kind & 0xFFu) == 1) {
      floors.corners.push_back(record.corners);
      const std::size_t n = record.corners.size();
      // Each floor edge is counted once for every outline that holds it.
      for (std::size_t k = 0; k < n; ++k) ++floors.useCount[undirected(record.corners[k], record.corners[(k + 1) % n])];
    }
    g.faces.push_back(record);
  }
  g.vertices = vertices.points();
  if (!g.vertices.empty()) {
    g.boundsMin = g.boundsMax = g.vertices[0];
    for (const Point3& p : g.vertices) {
      g.boundsMin = Point3{std::min(g.boundsMin.x, p.x), std::min(g.boundsMin.y, p.y), std::min(g.boundsMin.z, p.z)};
      g.boundsMax = Point3{std::max(g.boundsMax.x, p.x), std::max(g.boundsMax.y, p.y), std::max(g.boundsMax.z, p.z)};
    }
  }
  g.gridRecordCount = 2;
  g.gridCount = 3;
  g.cellsX = 2;
  g.cellsY = 1;
  g.cellsZ = 2;
  g.afterFaceRecords = 2;
  g.floorData.eRecordCount = 2;
  if (spec.doorSets.size() > 8) throw std::invalid_argument("kit: more than 8 door sets");
  for (std::size_t k = 0; k < spec.doorSets.size(); ++k) {
    g.doorSets.push_back(doorSetWords(spec.doorSets[k], static_cast<std::uint32_t>(k)));
  }
  // Runs after the face loop, since border edges depend on the edge counts of all floors.
  addFloorData(spec, floors, g.vertices, g.floorData);
  return g;
}

RoomSections roomSections(const RoomSpec& spec, Bytes colourCube) {
  RoomSections sections;
  // With no palette in the spec, distinctPalette is used. The one-argument overload makes the same
  // choice for the colour cube, so picture and cube agree.
  const Bytes palette = spec.palette.empty() ? distinctPalette() : spec.palette;
  sections.picture = rawPicture(
      spec.width, spec.height,
      spec.pixels.empty() ? roomLikePixels(spec.width, spec.height, spec.pictureSeed) : spec.pixels, palette);
  sections.occlusion = occlusionOf(spec);
  sections.geometry = geometryOf(spec);
  sections.camera = spec.camera;
  sections.colourCube = std::move(colourCube);
  return sections;
}

RoomSections roomSections(const RoomSpec& spec) {
  return roomSections(spec, colourCubeOf(spec.palette.empty() ? distinctPalette() : spec.palette));
}

PakRoomParts roomParts(const RoomSections& sections) {
  PakRoomParts parts;
  parts.picture = sections.picture;
  parts.occlusion = occlusionSectionBytes(sections.occlusion);
  parts.geometry = geometrySectionBytes(sections.geometry);
  parts.camera = cameraSectionBytes(sections.camera);
  parts.colourCube = sections.colourCube;
  return parts;
}

PakRoomParts roomParts(const RoomSpec& spec) { return roomParts(roomSections(spec)); }

std::string writeRoom(const std::string& gameFolder, const std::string& name, const PakRoomParts& parts) {
  const std::size_t slash = name.find_last_of('/');
  const std::string last = slash == std::string::npos ? name : name.substr(slash + 1);
  // The folder is named by the whole name and the file by its last part: name town/inn gives
  // halvex/levels/town/inn/inn.pak under the game folder.
  const std::filesystem::path folder = std::filesystem::path(gameFolder) / "halvex" / "levels" / name;
  std::filesystem::create_directories(folder);
  const std::filesystem::path path = folder / (last + ".pak");
  const Bytes bytes = pakFile(parts);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // Checking the stream state covers both a failed open and a failed write.
  if (!out) throw std::runtime_error("kit: cannot write " + path.string());
  return path.string();
}

std::string writeRoom(const std::string& gameFolder, const std::string& name, const RoomSpec& spec) {
  return writeRoom(gameFolder, name, roomParts(spec));
}

RoomSpec sampleRoomSpec() {
  RoomSpec spec;
  spec.width = 320;
  spec.height = 240;
  spec.pictureSeed = 6;
  spec.faces = {
      floorRect(-200.0f, -200.0f, 200.0f, 0.0f, 0.0f),
      exitFace({{-50.0f, 20.0f, 150.0f}, {50.0f, 20.0f, 150.0f}, {50.0f, 120.0f, 150.0f}, {-50.0f, 120.0f, 150.0f}},
               ExitTarget{1, 2, 3, 10, 5}),
      floorRect(-200.0f, 0.0f, 200.0f, 150.0f, 20.0f),
      floorRect(200.0f, -200.0f, 300.0f, 0.0f, 0.0f),
      exitFace({{300.0f, 0.0f, -150.0f}, {300.0f, 0.0f, -50.0f}, {300.0f, 100.0f, -50.0f}, {300.0f, 100.0f, -150.0f}},
               ExitTarget{0, 1, 0, 1, 0}),
      clickZoneFace({{-150.0f, 20.0f, 50.0f}, {-100.0f, 20.0f, 50.0f}, {-100.0f, 20.0f, 100.0f}, {-150.0f, 20.0f, 100.0f}},
                    7),
  };
  spec.transitions = {{0, 2}};
  spec.steps = {{0, 2, 1, 0}};
  // Door sets 1 to 4 stay default-constructed; only sets 0 and 5 are given points.
  spec.doorSets.resize(6);
  spec.doorSets[0] = {{300.0f, 50.0f, -100.0f}, {270.0f, 0.0f, -100.0f}, {230.0f, 0.0f, -100.0f}, {295.0f, 0.0f, -100.0f}};
  spec.doorSets[5] = {{0.0f, 70.0f, 150.0f}, {0.0f, 20.0f, 120.0f}, {0.0f, 20.0f, 90.0f}, {0.0f, 20.0f, 145.0f}};
  spec.occluders = {{40, 64, 72, 192, 300.0f}, {48, 96, 160, 128, 800.0f}};
  OcclusionExtraSpec extra;
  extra.tileX = 10;
  extra.tileY = 2;
  extra.width = 2;
  extra.height = 1;
  OcclusionLayerSpec full;
  full.depth = depthUnits(500.0);
  full.rows.fill(0xFFFFFFFFu);
  // The first extra tile has one layer covering every pixel at depth 500; the second has no
  // layers.
  extra.tiles = {OcclusionTileSpec{{full}}, OcclusionTileSpec{}};
  spec.occlusionExtras = {extra};
  return spec;
}

}  // namespace kit
