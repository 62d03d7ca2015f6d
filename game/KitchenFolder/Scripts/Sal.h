// The kitchen's salt shaker: brought in once the dish is stirred (with the salt dialogue and
// the spoon removed), turned over by the first tap and shaken by every later one. The third
// shake ends the kitchen puzzle on the next frame.
#pragma once

#include "engine/anim/AnimationController.h"
#include "engine/audio/AudioClip.h"
#include "engine/base/Asset.h"
#include "engine/base/Fields.h"
#include "engine/camera/Camera.h"
#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "game/Scripts/Dialogues/SO_Dialogue.h"

class Titaina;
class SpoonDrag;

class Sal : public engine::Component {
 public:
  engine::Ref<Titaina> titainaController;  ///< Optional.
  engine::Asset<DialogueData> dialogueSal;
  bool dialogueEnabled = false;  ///< The salt dialogue has been started.
  engine::Ref<SpoonDrag> spoon;
  engine::Ref<engine::Camera> mainCamera;
  engine::Ref<engine::AnimationController> animsal;
  bool salturned = false;
  engine::Ref<engine::SceneObject> SpoonObject;
  int sacudidas = 0;  ///< Shakes so far.
  engine::Asset<engine::AudioClip> salSound;

  static constexpr auto fields =
      engine::Fields(engine::Designer("titainaController", &Sal::titainaController),
                     engine::Designer("dialogueSal", &Sal::dialogueSal),
                     engine::Runtime("dialogueEnabled", &Sal::dialogueEnabled), engine::Required("spoon", &Sal::spoon),
                     engine::Runtime("mainCamera", &Sal::mainCamera), engine::Required("animsal", &Sal::animsal),
                     engine::Runtime("salturned", &Sal::salturned), engine::Required("SpoonObject", &Sal::SpoonObject),
                     engine::Runtime("sacudidas", &Sal::sacudidas), engine::Required("salSound", &Sal::salSound));

  /// Shakes that finish the dish.
  static constexpr int kShakesToFinish = 3;

  void OnFirstFrame() override;
  void OnFrame() override;

 private:
  void BringShakerIn();
  void OnShakerTapped();
  void SetTrigger(const char* trigger);

  bool reportedSpoon = false;
  bool reportedCamera = false;
  bool reportedShaker = false;
};
