// The radio's battery cover: a tap opens it; the arrival of the last battery closes it, opens
// music layer 0, sets `PilasInserted` for good and removes the batteries 35 frames later.
#pragma once

#include "engine/anim/AnimationController.h"
#include "engine/audio/AudioClip.h"
#include "engine/base/Asset.h"
#include "engine/base/Fields.h"
#include "engine/core/Component.h"

class TapaPilasRadio : public engine::Component {
 public:
  /// Frames between the cover starting to close and the batteries' removal.
  static constexpr int kFramesBeforeBatteriesGo = 35;

  engine::Ref<engine::AnimationController> animator;  // the cover's own, found before the first frame
  bool isCoverOpen = false;
  bool PilasInserted = false;
  engine::Asset<engine::AudioClip> openSound;
  engine::Asset<engine::AudioClip> closeSound;

  static constexpr auto fields = engine::Fields(engine::Runtime("animator", &TapaPilasRadio::animator),
                                                engine::Runtime("isCoverOpen", &TapaPilasRadio::isCoverOpen),
                                                engine::Runtime("PilasInserted", &TapaPilasRadio::PilasInserted),
                                                engine::Required("openSound", &TapaPilasRadio::openSound),
                                                engine::Required("closeSound", &TapaPilasRadio::closeSound));

  void OnFirstFrame() override;
  void OnFrame() override;
  void CheckFields(engine::FieldChecker& checker) const;

  /// Closes the cover over the full set of batteries (needs the cover's animation controller).
  void CloseCover();

 private:
  void PlayCoverAnimation();
  engine::Sequence DestroyBatteriesAfterFrames(int frameCount);

  bool batteriesDue = false;  // the removal is counting down (or was cut short)
};
