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
  if (count_ < slots_.size()) {
    slots_[count_].assign(name);  // keeps the slot's capacity
  } else {
    slots_.emplace_back(name);
  }
  ++count_;
}

bool KeyNameList::Contains(std::string_view name) const {
  return std::any_of(slots_.begin(), slots_.begin() + static_cast<std::ptrdiff_t>(count_),
                     [name](const std::string& slot) { return SameKeyName(slot, name); });
}

void InputState::PressButton() {
  if (pending_.down) return;
  pending_.down = true;
  pending_.pressed = true;
}

void InputState::PressButton(Vector2 position) {
  pending_.position = position;
  PressButton();
}

void InputState::ReleaseButton() {
  if (!pending_.down) return;
  pending_.down = false;
  pending_.released = true;
}

void InputState::MovePointer(Vector2 position) {
  pending_.movement += position - pending_.position;
  pending_.position = position;
}

void InputState::PressKey(std::string_view name) { pendingKeysPressed_.Add(name); }

void InputState::ReleaseKey(std::string_view name) { pendingKeysReleased_.Add(name); }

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
  frame_ = pending_;
  pending_.pressed = false;
  pending_.released = false;
  pending_.movement = Vector2{0, 0};
  std::swap(keysPressed_, pendingKeysPressed_);
  std::swap(keysReleased_, pendingKeysReleased_);
  pendingKeysPressed_.Clear();
  pendingKeysReleased_.Clear();
}

void InputState::ConsumeButtonPress(std::string_view button) {
  if (button != kPrimaryButton || !frame_.pressed) return;
  frame_.pressed = false;
  frame_.pressTaken = true;
}

bool InputState::ButtonPressed(std::string_view button) const { return button == kPrimaryButton && frame_.pressed; }

bool InputState::ButtonWentDown(std::string_view button) const {
  return button == kPrimaryButton && (frame_.pressed || frame_.pressTaken);
}

bool InputState::ButtonHeld(std::string_view button) const { return button == kPrimaryButton && frame_.down; }

bool InputState::ButtonReleased(std::string_view button) const {
  return button == kPrimaryButton && frame_.released;
}

float InputState::Axis(std::string_view axis) const {
  if (axis == "Mouse X") return frame_.movement.x * kAxisUnitsPerPixel;
  if (axis == "Mouse Y") return frame_.movement.y * kAxisUnitsPerPixel;
  return 0;
}

const InputState& Input::Current() {
  static const InputState none;
  const InputState* attached = CurrentServices::Find<InputState>();
  return attached ? *attached : none;
}

}  // namespace engine
