// The projector's mechanics: screws taken out one at a time with the screwdriver; when the last
// is out the cover and the wheels lift off and hide, the swipe turner stops and the projector
// turns to its working pose, and the parts may move (`ablemove`). Once every part is in and the
// mirror sends the light on, the cover, the wheels and the screws come back and the cover
// counts as closed (`TapaCerrada`), which lets the film move.
#pragma once

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/base/Asset.h"
#include "engine/base/Fields.h"
#include "engine/camera/Camera.h"
#include "engine/core/ClassWide.h"
#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/level/ClassWideField.h"
#include "game/Scripts/AudioManager.h"
#include "game/Scripts/Puzzles/PuzzleProjector/ProjectorSupport.h"

class MirrorRotator;
class RadioMove;

class ScrewManager : public engine::Component {
 public:
  using Clip = engine::Asset<engine::AudioClip>;
  using ObjectRef = engine::Ref<engine::SceneObject>;

  /// A screw removal is running. One flag for every ScrewManager; RotateProjector reads it.
  /// Started afresh (false) whenever a scene is put in place.
  static inline engine::ClassWide<bool> isScrewMoving{false};

  std::vector<ObjectRef> screws;
  ObjectRef screwdriver;
  ObjectRef cover;
  ObjectRef wheel1;
  ObjectRef wheel2;
  std::vector<ObjectRef> insertableObjects;  ///< Only the count is used.
  ObjectRef projector;
  engine::Ref<RadioMove> rotatorScript;  ///< The swipe turner, disabled when the projector opens.
  float moveDistance = 0.5f;             ///< World units along the screw's own forward axis.
  float moveDuration = 1;                ///< Seconds.
  float coverMoveDistance = 0.3f;        ///< World units up.
  float coverMoveDuration = 1;           ///< Seconds, of the rise and of the closing.
  engine::Ref<MirrorRotator> mirrorRotator;
  bool TapaCerrada = true;
  bool ablemove = false;
  engine::ClassWideField<&isScrewMoving> isScrewMovingField;
  std::vector<Clip> tornilloSounds;
  Clip tapaOutSound;
  Clip tapaInSound;
  engine::Ref<engine::Camera> mainCamera;
  int screwsRemaining = 0;
  std::vector<engine::Vector3> initialScrewLocalPositions;
  std::vector<engine::Quaternion> initialScrewLocalRotations;
  engine::Vector3 initialCoverPosition{0, 0, 0};
  engine::Vector3 initialWheel1LocalPosition{0, 0, 0};
  engine::Vector3 initialWheel2LocalPosition{0, 0, 0};
  int objectsInserted = 0;
  LayerMaskValue screwLayerMask;
  bool isMoving = false;

  static constexpr auto fields = engine::Fields(
      engine::Required("screws", &ScrewManager::screws), engine::Required("screwdriver", &ScrewManager::screwdriver),
      engine::Required("cover", &ScrewManager::cover), engine::Required("wheel1", &ScrewManager::wheel1),
      engine::Required("wheel2", &ScrewManager::wheel2),
      engine::Required("insertableObjects", &ScrewManager::insertableObjects, engine::NonEmpty()),
      engine::Required("projector", &ScrewManager::projector),
      engine::Required("rotatorScript", &ScrewManager::rotatorScript),
      engine::Designer("moveDistance", &ScrewManager::moveDistance),
      engine::Designer("moveDuration", &ScrewManager::moveDuration, engine::AtLeast(0)),
      engine::Designer("coverMoveDistance", &ScrewManager::coverMoveDistance),
      engine::Designer("coverMoveDuration", &ScrewManager::coverMoveDuration, engine::AtLeast(0)),
      engine::Required("mirrorRotator", &ScrewManager::mirrorRotator),
      engine::Designer("TapaCerrada", &ScrewManager::TapaCerrada),
      engine::Designer("ablemove", &ScrewManager::ablemove),
      engine::Runtime("isScrewMoving", &ScrewManager::isScrewMovingField),
      engine::Required("tornilloSounds", &ScrewManager::tornilloSounds, AudioManager::shuffleListLimits),
      engine::Required("tapaOutSound", &ScrewManager::tapaOutSound),
      engine::Required("tapaInSound", &ScrewManager::tapaInSound),
      engine::Runtime("mainCamera", &ScrewManager::mainCamera),
      engine::Runtime("screwsRemaining", &ScrewManager::screwsRemaining),
      engine::Runtime("initialScrewLocalPositions", &ScrewManager::initialScrewLocalPositions),
      engine::Runtime("initialScrewLocalRotations", &ScrewManager::initialScrewLocalRotations),
      engine::Runtime("initialCoverPosition", &ScrewManager::initialCoverPosition),
      engine::Runtime("initialWheel1LocalPosition", &ScrewManager::initialWheel1LocalPosition),
      engine::Runtime("initialWheel2LocalPosition", &ScrewManager::initialWheel2LocalPosition),
      engine::Runtime("objectsInserted", &ScrewManager::objectsInserted),
      engine::Required("screwLayerMask", &ScrewManager::screwLayerMask),
      engine::Runtime("isMoving", &ScrewManager::isMoving));

  void OnFirstFrame() override;
  void OnFrame() override;

  /// Counts one part insertion (each part calls it when it snaps).
  void ObjectInserted();

 private:
  engine::Sequence MoveScrewAndScrewdriver(ObjectRef screw);
  engine::Sequence MoveCoverAndWheels();
  engine::Sequence ResetCoverAndScrews();
  engine::Sequence moveOverTime(ObjectRef objectToRotate, engine::Vector3 toRotation, float duration);
  void OpenProjector();
  /// A wheel's recorded place, from the projector's frame to world space as it stands now.
  engine::Vector3 WheelHome(engine::Vector3 inProjectorFrame) const;
  void PlaySound(const Clip& clip);

  bool closingRunning = false;  ///< A ResetCoverAndScrews is running.
};
