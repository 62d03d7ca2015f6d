// The intro screen's driver: the start control fades the screen out and loads the first level.
#pragma once

#include <string>

#include "engine/anim/AnimationController.h"
#include "engine/base/Fields.h"
#include "engine/core/Component.h"

class UIIntro : public engine::Component {
 public:
  /// Seconds from the start control to the scene load, whatever the fade's length.
  static constexpr double kFadeSeconds = 1.5;

  std::string sceneName;  // the first level
  engine::Ref<engine::AnimationController> fadeAnimator;

  static constexpr auto fields = engine::Fields(engine::Required("sceneName", &UIIntro::sceneName, engine::SceneName()),
                                                engine::Required("fadeAnimator", &UIIntro::fadeAnimator));

  /// Activates the fade's object, triggers "fade" and loads `sceneName` 1.5 s later.
  void StartGame();

  static constexpr auto operations = engine::Operations(engine::Operation("StartGame", &UIIntro::StartGame));

 private:
  engine::Sequence LoadScene();
};
