/*
 * Builds a Room from the data folder for an "area/room" name. It picks the pak of the asked-for
 * variant and parses it into room data, walk data and a nav mesh. From those it derives the
 * picture camera, the exits and the click zones, then loads the room's .sct script if one exists.
 * Each step reads what an earlier step left in the Room, so the order from pak bytes to script
 * matters.
 */
#include "engine/world/room.h"

#include <stdexcept>

namespace halvex::game {
namespace {

// The zone faces in face order; a face without corners is no zone.
std::vector<ClickZone> clickZonesOf(const RoomGeometry& geometry) {
  std::vector<ClickZone> zones;
  for (const GeometryFace& face : geometry.faces) {
    if (face.kindByte() != kFaceClickZone || face.cornerCount == 0) continue;
    ClickZone& zone = zones.emplace_back();
    // The zone id is bits 8 to 15 of the face kind; for example kind 0x0305 gives id 3.
    zone.id = static_cast<std::int32_t>((face.kind >> 8) & 0xFFu);
    Vec3 sum;
    for (std::size_t i = 0; i < face.cornerCount; ++i) {
      zone.outline.push_back(geometry.corner(face, i));
      sum = sum + zone.outline.back();
    }
    // n is at least 1 here because faces without corners were skipped above, so the centre never
    // divides by zero.
    const auto n = static_cast<float>(zone.outline.size());
    zone.centre = Vec3{sum.x / n, sum.y / n, sum.z / n};
  }
  return zones;
}

}  // namespace

const RoomExit* Room::findExit(std::int32_t door) const {
  for (const RoomExit& exit : exits) {
    if (exit.exitNumber == door) return &exit;
  }
  return nullptr;
}

std::unique_ptr<Room> loadRoom(const DataRoot& dataRoot, const AreaTable& areas, const std::string& name,
                               std::int32_t variant) {
  const std::size_t slash = name.find('/');
  // Rejects names without a slash, with an empty area such as "/inn", or with an empty room such
  // as "town/".
  if (slash == std::string::npos || slash == 0 || name.back() == '/') {
    throw std::runtime_error("Raum als gebiet/raum erwartet: " + name);
  }
  auto room = std::make_unique<Room>();
  room->name = name;
  room->area = name.substr(0, slash);
  room->pakPath = dataRoot.roomVariantPakPath(name, variant);
  // The variant is recorded as 0 when the variant path equals the plain room pak path, so a
  // variant without its own pak counts as none.
  room->variant = room->pakPath == dataRoot.roomPakPath(name) ? 0 : variant;

  room->pakBytes = readFile(room->pakPath);
  room->pak = parsePak(room->pakBytes.data(), room->pakBytes.size());
  room->data = readRoomData(room->pak.sections);
  room->walkData = buildWalkData(room->data.geometry);
  room->navMesh = NavMesh::build(room->data.geometry, room->walkData);

  room->pictureWidth = room->pak.picture.width;
  room->pictureHeight = room->pak.picture.height;
  room->camera = makeImageCamera(room->data.camera, room->pictureWidth, room->pictureHeight);
  room->exits = listRoomExits(room->data.geometry, room->walkData, areas);
  room->clickZones = clickZonesOf(room->data.geometry);

  const std::string leaf = name.substr(slash + 1);
  // For "town/inn" this looks for levels/town/inn/inn.sct; a room without that file keeps
  // hasScript and script at their defaults.
  const std::string scriptPath = dataRoot.path("levels/" + name + "/" + leaf + ".sct");
  if (fileExists(scriptPath)) {
    room->scriptBytes = readFile(scriptPath);
    room->script = loadSct(viewOf(room->scriptBytes));
    room->hasScript = 1;
  }
  return room;
}

}  // namespace halvex::game
