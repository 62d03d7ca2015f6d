// The rotate-box puzzle: while the primary button is held on the component's own object, the
// object turns a quarter turn about the vertical axis at a fixed angular speed, with a sound
// at the start of each turn. After every finished turn the puzzle ends when each listed
// section reads a yaw of at most 0.1 degrees.
#pragma once

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/base/Asset.h"
#include "engine/base/Fields.h"
#include "engine/core/SceneObject.h"
#include "engine/space/Math.h"
#include "game/Scripts/Puzzles/Puzzle.h"

class RotateOnTouch : public Puzzle {
 public:
  using FieldBase = Puzzle;

  float rotationSpeed = 200;  ///< Degrees per second of a quarter turn.
  bool isRotating = false;
  engine::Quaternion targetRotation{1, 0, 0, 0};  ///< World rotation at the end of the running turn.
  std::vector<engine::Ref<engine::SceneObject>> sections;
  std::vector<engine::Asset<engine::AudioClip>> rotateSounds;

  static constexpr auto fields =
      engine::Fields(engine::Designer("rotationSpeed", &RotateOnTouch::rotationSpeed, engine::AtLeast(0)),
                     engine::Runtime("isRotating", &RotateOnTouch::isRotating),
                     engine::Runtime("targetRotation", &RotateOnTouch::targetRotation),
                     engine::Designer("sections", &RotateOnTouch::sections),
                     engine::Designer("rotateSounds", &RotateOnTouch::rotateSounds));

  /// The largest yaw reading, in degrees, that counts as facing the solved direction.
  static constexpr float solvedYaw = 0.1f;

  void CheckFields(engine::FieldChecker& checker) const;

  void OnFrame() override;

  void InitPuzzle() override;
  void CheckPuzzleCompleted() override;
  /// The base EndPuzzle, then the highlight manager's StartHighlights; the camera stays.
  void EndPuzzle() override;

 private:
  void StartTurnIfHeldOnObject();
  void AdvanceTurn();
  void CheckPuzzleComplete();
  /// This component, or another that turns a piece of the same box (the same sections), ended it.
  bool BoxAlreadySolved() const;
};
