// The input of one frame: the primary button, the pointer, its axes and keys.
// Sources (the live window, an input script) feed an InputState between frames; the frame
// loop calls BeginFrame() first thing in a frame; game code reads it through `Input`.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/CurrentServices.h"
#include "engine/input/InputEvent.h"
#include "engine/space/Math.h"

namespace engine {

/// The unit of the axes "Mouse X" and "Mouse Y": one pixel of pointer movement reads as 0.1.
inline constexpr float kAxisUnitsPerPixel = 0.1f;

/// The name of the primary button: the left mouse button or the first touch.
inline constexpr std::string_view kPrimaryButton = "Fire1";

/// Key names seen in one frame. Slots are reused from frame to frame, so a steady stream of
/// keys does not allocate.
class KeyNameList {
 public:
  void Add(std::string_view name);
  void Clear() { used = 0; }
  /// True if `name` is in the list; letters compare without regard to case.
  [[nodiscard]] bool Contains(std::string_view name) const;
  [[nodiscard]] std::size_t Size() const { return used; }

 private:
  std::vector<std::string> slots;
  std::size_t used = 0;
};

/// This frame's view of the input, and the feeding calls sources use between frames.
///
/// Button semantics within one frame (everything fed since the previous BeginFrame):
/// - pressed: the button went down at least once; released: it went up at least once;
/// - held: the button is down after the last event fed. A press and a release fed in the
///   same frame therefore read pressed and released both true that frame, and held false.
/// - A press while already down, or a release while already up, is ignored.
/// Pointer movement counts only MovePointer; a press at a position places the pointer there
/// without movement (a touch lands, it does not slide).
class InputState {
 public:
  // Feeding, between frames. Positions are screen pixels, origin bottom-left, y up.
  /// The primary button goes down at the current pointer position.
  void PressButton();
  /// The pointer lands at `position`, then the primary button goes down.
  void PressButton(Vector2 position);
  /// The primary button goes up.
  void ReleaseButton();
  /// The pointer moves to `position`; the movement shows in this frame's axes.
  void MovePointer(Vector2 position);
  /// A key goes down or up ("K", "Space", "Escape").
  void PressKey(std::string_view name);
  void ReleaseKey(std::string_view name);
  /// Dispatches one event to the calls above.
  void Feed(const InputEvent& event);
  /// Makes everything fed since the last BeginFrame this frame's state.
  void BeginFrame();
  /// Marks this frame's press of `button` as taken (the UI handled it): ButtonPressed reads
  /// false for the rest of the frame, so the scene below does not see the press. Held and
  /// released are unchanged.
  void ConsumeButtonPress(std::string_view button);

  // Reading this frame's state. Unknown names read as false or 0. Components ask every frame:
  // the flag is read first, the name compared only when it is set.
  [[nodiscard]] bool ButtonPressed(std::string_view button) const {
    return frameButton.pressed && button == kPrimaryButton;
  }
  /// Pressed this frame whether or not the UI took the press (for screen-wide listeners that
  /// sit above the UI, such as a dialogue advanced by a tap anywhere).
  [[nodiscard]] bool ButtonWentDown(std::string_view button) const;
  [[nodiscard]] bool ButtonHeld(std::string_view button) const { return frameButton.down && button == kPrimaryButton; }
  [[nodiscard]] bool ButtonReleased(std::string_view button) const {
    return frameButton.released && button == kPrimaryButton;
  }
  /// Screen pixels, origin bottom-left, y up.
  [[nodiscard]] Vector2 PointerPosition() const { return frameButton.position; }
  /// Pointer movement this frame in pixels.
  [[nodiscard]] Vector2 PointerMovement() const { return frameButton.movement; }
  /// "Mouse X" or "Mouse Y": pointer movement this frame in axis units (kAxisUnitsPerPixel).
  [[nodiscard]] float Axis(std::string_view axis) const;
  [[nodiscard]] bool KeyPressed(std::string_view key) const { return keysPressed.Contains(key); }
  [[nodiscard]] bool KeyReleased(std::string_view key) const { return keysReleased.Contains(key); }

 private:
  struct PointerButtonState {
    bool down = false;
    bool pressed = false;
    bool released = false;
    bool pressTaken = false;  // the UI consumed this frame's press
    Vector2 position{0, 0};
    Vector2 movement{0, 0};
  };

  PointerButtonState pendingButton;
  PointerButtonState frameButton;
  KeyNameList pendingKeysPressed;
  KeyNameList pendingKeysReleased;
  KeyNameList keysPressed;
  KeyNameList keysReleased;
};

/// Global read access for game code, to the InputState attached to the current world
/// (World::Attach). With none attached, every read gives false or 0.
class Input {
 public:
  /// Every sprite reading the input asks this each frame: the look-up stays inline.
  [[nodiscard]] static const InputState& Current() {
    const InputState* attached = CurrentServices::Find<InputState>();
    return attached ? *attached : None();
  }

  [[nodiscard]] static bool ButtonPressed(std::string_view button) { return Current().ButtonPressed(button); }
  [[nodiscard]] static bool ButtonWentDown(std::string_view button) { return Current().ButtonWentDown(button); }
  [[nodiscard]] static bool ButtonHeld(std::string_view button) { return Current().ButtonHeld(button); }
  [[nodiscard]] static bool ButtonReleased(std::string_view button) { return Current().ButtonReleased(button); }
  /// Screen pixels, origin bottom-left, y up.
  [[nodiscard]] static Vector2 PointerPosition() { return Current().PointerPosition(); }
  /// Pointer movement this frame in axis units (kAxisUnitsPerPixel).
  [[nodiscard]] static float Axis(std::string_view axis) { return Current().Axis(axis); }
  [[nodiscard]] static bool KeyPressed(std::string_view key) { return Current().KeyPressed(key); }
  [[nodiscard]] static bool KeyReleased(std::string_view key) { return Current().KeyReleased(key); }

 private:
  static const InputState& None();
};

}  // namespace engine
