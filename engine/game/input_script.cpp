/*
 * Plays the sorted events of a scripted sequence into one tick's InputFrame. Pointer position,
 * button, key, Ctrl and Shift states live in the InputScript's members between calls, so each tick
 * starts from where the last one left off. Button edges come from comparing states before and
 * after the tick's events.
 */
#include "engine/game/input_script.h"

namespace halvex::game {

namespace {

bool isKeyCode(std::int32_t code) { return code > 0 && code < kKeyCodes; }

// What a pressed key types: letters in lower case, digits and the space
// bar as themselves; 0 for the other keys.
char typedCharacter(std::int32_t code) {
  if (code >= 'A' && code <= 'Z') return static_cast<char>(code - 'A' + 'a');
  if ((code >= '0' && code <= '9') || code == ' ') return static_cast<char>(code);
  return 0;
}

}  // namespace

void InputScript::playTick(std::int64_t tick, InputFrame& frame, std::string& typed,
                           std::vector<InputEvent>& passed) {
  // The states held before this tick's events are kept so the edges can be derived at the end.
  const bool leftBefore = leftHeld;
  const bool rightBefore = rightHeld;
  bool ctrlMarked = false;

  // Every event with a tick up to the current one is played, so events from skipped ticks catch up
  // in the next call.
  for (; next < events.size() && events[next].tick <= tick; ++next) {
    const InputEvent& event = events[next];
    switch (event.kind) {
      case kInputLeftDown:
        pointerX = event.x;
        pointerY = event.y;
        leftHeld = true;
        // A ctrl-click marks Ctrl for this tick alone; the mark is not stored in ctrlHeld.
        ctrlMarked = ctrlMarked || event.ctrl;
        break;
      case kInputLeftUp:
        leftHeld = false;
        break;
      case kInputRightDown:
        pointerX = event.x;
        pointerY = event.y;
        rightHeld = true;
        break;
      case kInputRightUp:
        rightHeld = false;
        break;
      case kInputMove:
        pointerX = event.x;
        pointerY = event.y;
        break;
      case kInputKey:
        if (isKeyCode(event.param)) {
          // Pressed only for this frame; keyDown is not touched, so the key is never held.
          frame.keyPressed[event.param] = true;
          if (const char c = typedCharacter(event.param)) typed += c;
        }
        break;
      case kInputHold:
        if (isKeyCode(event.param)) {
          // A hold counts as a press in its own tick and stays in keyDown until a release.
          keysHeld[event.param] = true;
          frame.keyPressed[event.param] = true;
        }
        break;
      case kInputRelease:
        if (isKeyCode(event.param)) keysHeld[event.param] = false;
        break;
      case kInputCtrl:
        ctrlHeld = event.param != 0;
        break;
      case kInputShift:
        shiftHeld = event.param != 0;
        break;
      case kInputType:
        typed += event.text;
        break;
      default:
        // Kinds this function does not play (World and game-mode events) go back to the caller in
        // event order.
        passed.push_back(event);
        break;
    }
  }

  frame.mouseX = pointerX;
  frame.mouseY = pointerY;
  frame.leftDown = leftHeld;
  frame.rightDown = rightHeld;
  // A down and an up in the same tick cancel out: both held states are false, so neither a press
  // nor a release is reported.
  frame.leftPressed = leftHeld && !leftBefore;
  frame.leftReleased = !leftHeld && leftBefore;
  frame.rightPressed = rightHeld && !rightBefore;
  frame.rightReleased = !rightHeld && rightBefore;
  frame.ctrl = ctrlHeld || ctrlMarked;
  frame.shift = shiftHeld;
  frame.alt = false;
  // keysHeld is copied whole each tick, so a held key stays down in every later frame until
  // released.
  frame.keyDown = keysHeld;
}

}  // namespace halvex::game
