// Ends the focus puzzle, once, when both wheels report their blur gone.
#pragma once

#include "engine/base/Fields.h"
#include "engine/core/Component.h"

// Declarations are enough here because the fields only hold references; the .cpp includes the full
// types before it reads their flags.
class WheelRotationWithBlur;
class WheelRotationWithBlur2;
class BlurPuzzle;

class BlurCompletionManager : public engine::Component {
 public:
  // Read through XblurDone, although this wheel takes down the Y amount; wheel 2 is likewise read
  // through YblurDone.
  engine::Ref<WheelRotationWithBlur> wheelRotation1;
  engine::Ref<WheelRotationWithBlur2> wheelRotation2;
  engine::Ref<BlurPuzzle> blurPzl;

  static constexpr auto fields =
      engine::Fields(engine::Required("wheelRotation1", &BlurCompletionManager::wheelRotation1),
                     engine::Required("wheelRotation2", &BlurCompletionManager::wheelRotation2),
                     engine::Required("blurPzl", &BlurCompletionManager::blurPzl));

  void OnFrame() override;
};
