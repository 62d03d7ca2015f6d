// The credits screen's driver: one picture, then a second one, then back to the intro scene.
// With `skipOnTap` a tap shows the second picture at once, and a tap on the second picture
// returns to the intro. The music fades out over the screen's last second.
#pragma once

#include <vector>

#include "engine/base/Asset.h"
#include "engine/base/Fields.h"
#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Sprite.h"
#include "engine/ui/UIComponents.h"

class UICredits : public engine::Component {
 public:
  /// The scene the credits return to.
  static constexpr const char* kIntroScene = "Intro";
  /// Seconds over which the music fades out before the intro loads.
  static constexpr double kMusicFadeSeconds = 1.0;
  /// Seconds from a tap on the second picture to the intro (the music fades meanwhile).
  static constexpr double kSkipSeconds = 0.3;

  engine::Ref<engine::ImageElement> UIImage;
  engine::Asset<engine::Sprite> imageToReplace;
  float timeToReplace = 5.0f;  // seconds the first picture shows
  float timeToExit = 8.0f;     // seconds the second picture shows
  bool skipOnTap = false;
  std::vector<engine::Ref<engine::SceneObject>> shownWithSecondPicture;  // e.g. its caption
  std::vector<engine::Ref<engine::SceneObject>> hiddenWithSecondPicture;

  static constexpr auto fields = engine::Fields(
      engine::Required("UIImage", &UICredits::UIImage), engine::Required("imageToReplace", &UICredits::imageToReplace),
      engine::Designer("timeToReplace", &UICredits::timeToReplace, engine::AtLeast(0)),
      engine::Designer("timeToExit", &UICredits::timeToExit, engine::AtLeast(0)),
      engine::Designer("skipOnTap", &UICredits::skipOnTap),
      engine::Designer("shownWithSecondPicture", &UICredits::shownWithSecondPicture),
      engine::Designer("hiddenWithSecondPicture", &UICredits::hiddenWithSecondPicture));

  void OnFirstFrame() override;
  void OnFrame() override;

 private:
  void ShowSecondPicture();
  engine::Sequence ReplaceImage();
  engine::Sequence ExitCredits();
  engine::Sequence FadeMusicBeforeExit();
  engine::Sequence SkipToIntro();

  bool secondShown = false;
  bool leaving = false;
};
