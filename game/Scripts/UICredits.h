// The credits screen's driver: one picture, then a second one, then back to the intro scene.
#pragma once

#include "engine/core/Component.h"
#include "engine/level/Asset.h"
#include "engine/level/Fields.h"
#include "engine/render/Sprite.h"
#include "engine/ui/UIComponents.h"

class UICredits : public engine::Component {
 public:
  /// The scene the credits return to.
  static constexpr const char* kIntroScene = "Intro";

  engine::Ref<engine::ImageElement> UIImage;
  engine::Asset<engine::Sprite> imageToReplace;
  float timeToReplace = 5.0f;  // seconds the first picture shows
  float timeToExit = 8.0f;     // seconds the second picture shows

  static constexpr auto fields = engine::Fields(
      engine::Required("UIImage", &UICredits::UIImage), engine::Required("imageToReplace", &UICredits::imageToReplace),
      engine::Designer("timeToReplace", &UICredits::timeToReplace, engine::AtLeast(0)),
      engine::Designer("timeToExit", &UICredits::timeToExit, engine::AtLeast(0)));

  void OnFirstFrame() override;

 private:
  engine::Sequence ReplaceImage();
  engine::Sequence ExitCredits();
};
