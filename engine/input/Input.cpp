/*
 * Collects input fed between frames and shows it to the game as a state that holds for one frame.
 * The feeding calls write the pending members, BeginFrame moves these into the frame members, and
 * the reading calls look only at the latter, so input fed during a frame shows from the next
 * BeginFrame on. ConsumeButtonPress is the exception: it edits the running frame's state.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <utility>

#include "engine/base/CurrentServices.h"

namespace engine {
namespace {

char LowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool SameKeyName(std::string_view a, std::string_view b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return LowerAscii(x) == LowerAscii(y); });
}

}  // namespace

void KeyNameList::Add(std::string_view name) {
  if (used < slots.size()) {
    slots[used].assign(name);  // keeps the slot's capacity
  } else {
    slots.emplace_back(name);
  }
  ++used;
}

bool KeyNameList::Contains(std::string_view name) const {
  // Slots past `used` still hold names from earlier frames, so the search must stop there and not
  // at slots.end().
  return std::any_of(slots.begin(), slots.begin() + static_cast<std::ptrdiff_t>(used),
                     [name](const std::string& slot) { return SameKeyName(slot, name); });
}

void InputState::PressButton() {
  if (pendingButton.down) return;
  pendingButton.down = true;
  pendingButton.pressed = true;
}

void InputState::PressButton(Vector2 position) {
  pendingButton.position = position;
  PressButton();
}

void InputState::ReleaseButton() {
  if (!pendingButton.down) return;
  pendingButton.down = false;
  pendingButton.released = true;
}

void InputState::MovePointer(Vector2 position) {
  // Steps add up until BeginFrame: from x 10 to 15 and then to 12 gives +5 and -3, so the frame
  // reads a movement of 2.
  pendingButton.movement += position - pendingButton.position;
  pendingButton.position = position;
}

void InputState::PressKey(std::string_view name) { pendingKeysPressed.Add(name); }

void InputState::ReleaseKey(std::string_view name) { pendingKeysReleased.Add(name); }

void InputState::Feed(const InputEvent& event) {
  switch (event.kind) {
    case InputEvent::Kind::PressButton:
      if (event.hasPosition) {
        PressButton(event.position);
      } else {
        PressButton();
      }
      break;
    case InputEvent::Kind::ReleaseButton: ReleaseButton(); break;
    case InputEvent::Kind::MovePointer: MovePointer(event.position); break;
    case InputEvent::Kind::PressKey: PressKey(event.key); break;
    case InputEvent::Kind::ReleaseKey: ReleaseKey(event.key); break;
  }
}

void InputState::BeginFrame() {
  frameButton = pendingButton;
  // `down` and `position` carry over, so a button kept down reads held in later frames without a
  // new event. `pressTaken` is set on the frame copy alone, so the assignment above also clears
  // it.
  pendingButton.pressed = false;
  pendingButton.released = false;
  pendingButton.movement = Vector2{0, 0};
  std::swap(keysPressed, pendingKeysPressed);
  std::swap(keysReleased, pendingKeysReleased);
  // After the swap these are last frame's lists; left uncleared, their keys would be reported
  // again.
  pendingKeysPressed.Clear();
  pendingKeysReleased.Clear();
}

void InputState::ConsumeButtonPress(std::string_view button) {
  if (button != kPrimaryButton || !frameButton.pressed) return;
  frameButton.pressed = false;
  frameButton.pressTaken = true;
}

bool InputState::ButtonWentDown(std::string_view button) const {
  return button == kPrimaryButton && (frameButton.pressed || frameButton.pressTaken);
}

float InputState::Axis(std::string_view axis) const {
  if (axis == "Mouse X") return frameButton.movement.x * kAxisUnitsPerPixel;
  if (axis == "Mouse Y") return frameButton.movement.y * kAxisUnitsPerPixel;
  return 0;
}

const InputState& Input::None() {
  static const InputState none;
  return none;
}

}  // namespace engine
