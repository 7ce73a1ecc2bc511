/*
 * Runs the viewer mode. It reads the viewer options, opens the log and the game data, and builds
 * one view into a frame-sized surface before the window opens. A navigation view takes over and
 * returns early. Otherwise the loop pumps window messages, steps through the room list on Page Up
 * and Page Down, lets the chosen viewer update and redraw, presents the surface and asks
 * ViewerLoop whether the run is over.
 */
#include "engine/app/viewer_mode.h"

#include <memory>
#include <vector>

#include "common/files.h"
#include "engine/core/data_root.h"
#include "engine/core/log.h"
#include "engine/core/mode_start.h"
#include "engine/film/film_player.h"
#include "engine/formats/raw_image.h"
#include "engine/render/surface.h"
#include "engine/tools/viewers/model_viewer.h"
#include "engine/tools/viewers/nav_viewer.h"
#include "engine/tools/viewers/room_scene_viewer.h"
#include "engine/tools/viewers/room_viewer.h"
#include "engine/tools/viewers/script_trace.h"
#include "engine/tools/viewers/sprite_sheet.h"
#include "engine/tools/viewers/viewer_audio.h"
#include "engine/tools/viewers/viewer_loop.h"
#include "engine/tools/viewers/viewer_options.h"
#include "engine/window/game_window.h"

namespace halvex {

namespace {

constexpr int kScriptTraceTicks = 50;

void drawRawPicture(Surface& surface, const DataRoot& root, const std::string& name) {
  const ByteBuffer bytes = readFile(root.path(name.empty() ? "levels/menu.raw" : name));
  const RawImage picture = parseRaw(bytes.data(), bytes.size());
  surface.blitIndexed(picture.indexed(), picture.palette, 0, 0);
}

// The room list position of the room: the last that names it exactly, else 0.
std::size_t positionIn(const std::vector<std::string>& rooms, const std::string& room) {
  std::size_t index = 0;
  for (std::size_t i = 0; i < rooms.size(); ++i) {
    // Keeps the last match: in {"a", "b", "a"} the room "a" is at 2.
    if (rooms[i] == room) index = i;
  }
  return index;
}

}  // namespace

int runViewerMode() {
  // Read before the log opens; an option that throws still gets logged, because runEngine opens
  // the log for it.
  const ViewerOptions options = parseViewerOptions();
  openModeLog();
  const DataRoot root(options.dataFolder);
  logLine("halvex.exe, Daten: %s", root.gameFolder().c_str());

  // The trace runs first, and the viewer carries on after it.
  if (!options.scriptTrace.empty()) runScriptTrace(root, options.scriptTrace, kScriptTraceTicks);
  if (options.navMode && !options.room.empty()) {
    // The navigation viewer gets a copy of its own options, with room, scroll, scale, quit and
    // shot settings taken from the shared ones.
    NavViewOptions nav = options.nav;
    nav.room = options.room;
    nav.scrollX = options.scrollX;
    nav.scrollY = options.scrollY;
    nav.scale = options.scale;
    nav.quitSeconds = options.quitSeconds;
    nav.shotFile = options.shotFile;
    nav.shotAtSeconds = options.shotAtSeconds;
    return runNavigationViewer(root, nav);
  }

  // Exactly one viewer is chosen, first match.
  Surface surface(kFrameWidth, kFrameHeight);
  RoomViewer roomViewer(root);
  std::unique_ptr<FilmPlayer> film;
  std::unique_ptr<RoomSceneViewer> sceneViewer;
  std::unique_ptr<ModelViewer> modelViewer;
  std::vector<std::string> roomList;
  std::size_t roomIndex = 0;
  if (!options.video.empty()) {
    film = std::make_unique<FilmPlayer>(root, options.video, options.loop, !options.noRoom, options.videoFolder);
    film->seek(options.videoStart);
    film->draw(surface);
  } else if (!options.room.empty() && !options.actors.empty()) {
    sceneViewer = std::make_unique<RoomSceneViewer>(root, options.room, options.actors, options.scrollX,
                                                    options.scrollY);
  } else if (!options.model.empty()) {
    modelViewer = std::make_unique<ModelViewer>(root, options.model, options.animation,
                                                static_cast<float>(options.modelYaw));
  } else if (!options.room.empty()) {
    // Only this branch fills the room list, so paging works only in the room viewer.
    roomList = root.levelList();
    roomIndex = positionIn(roomList, options.room);
    roomViewer.loadRoom(options.room);
    roomViewer.overlayMode = options.overlay ? 3 : 0;
    roomViewer.setScroll(options.scrollX, options.scrollY);
    roomViewer.draw(surface);
  } else if (!options.spriteFile.empty()) {
    drawSpriteSheet(surface, root, options.spriteFile);
  } else {
    drawRawPicture(surface, root, options.rawPicture);
  }

  const int scale = boundedWindowFactor(options.scale, kFrameWidth, kFrameHeight);
  GameWindow window("Halvex (korvel)", kFrameWidth * scale, kFrameHeight * scale);
  auto audio = std::make_unique<ViewerAudio>(window, root, options.sound, options.music);
  // The film gets the window's audio device only once the window exists.
  if (film) film->attachAudioDevice(&window.backend());

  ViewerLoop loop(options.quitSeconds, options.shotFile, options.shotAtSeconds);
  bool stepKeyHeld = false;
  while (window.pumpMessages()) {
    const double t = loop.seconds();

    // Page Down and Page Up step through the room list once per press.
    const bool pageDown = window.keys[vk::kPageDown];
    const bool pageUp = window.keys[vk::kPageUp];
    if ((pageDown || pageUp) && !stepKeyHeld && !roomList.empty()) {
      // Adding size - 1 steps back modulo the list: with 5 rooms, Page Up at index 0 goes to 4.
      // Page Down wins when both keys are held.
      roomIndex = (roomIndex + (pageDown ? 1 : roomList.size() - 1)) % roomList.size();
      const std::string& name = roomList[roomIndex];
      try {
        roomViewer.loadRoom(name);
        roomViewer.draw(surface);
      } catch (const std::exception& e) {
        logLine("Raum %s: %s", name.c_str(), e.what());
      }
    }
    // Holding a key steps only once; the keys must be released between steps.
    stepKeyHeld = pageDown || pageUp;

    if (film) {
      // Each viewer redraws only when advance or handleInput returns true; otherwise the last
      // picture is presented again.
      if (film->advance(t)) film->draw(surface);
    } else if (sceneViewer) {
      sceneViewer->update(&window, t);
      sceneViewer->draw(surface);
    } else if (modelViewer) {
      modelViewer->update(&window, t);
      modelViewer->draw(surface);
    } else if (!roomViewer.roomName().empty() &&
               roomViewer.handleInput(window, surface.width(), surface.height())) {
      roomViewer.draw(surface);
    }

    window.present(surface);
    if (loop.passDone(surface, t)) break;
  }
  // Ends the audio before the loop, the window and the viewers are destroyed.
  audio.reset();
  return 0;
}

}  // namespace halvex
