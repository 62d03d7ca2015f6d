// The cleaning puzzle: the player rubs a dirty surface clean. Wherever the finger passes, a
// brush disc is painted into a writable copy of the mask texture (opaque black by default);
// the surface's shader shows it clean where the mask is black, and the release that finds the
// whole mask black ends the puzzle.
#pragma once

#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/base/Asset.h"
#include "engine/base/Fields.h"
#include "engine/camera/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "game/Scripts/Puzzles/Puzzle.h"

class Cleaning : public Puzzle {
 public:
  using FieldBase = Puzzle;

  /// The designer's mask; before the first frame it is replaced by a copy that is painted.
  engine::Asset<engine::Texture> maskTexture;
  engine::Ref<engine::Camera> mainCamera;
  engine::Asset<engine::Material> material;  ///< Its texture property "_mask" gets the mask.
  engine::Color paintColor{0, 0, 0, 1};
  engine::Ref<engine::AudioSource> sound;  ///< Rubbing, from each press to its release.
  engine::Asset<engine::AudioClip> endClip;
  bool Terminado = false;  ///< Finished: presses play no sound, releases scan no more.
  int brushSize = 5;       ///< Diameter in texels; the radius is half of it, rounded down.
  bool isPainting = false;

  static constexpr auto fields = engine::Fields(
      engine::Required("maskTexture", &Cleaning::maskTexture), engine::Required("mainCamera", &Cleaning::mainCamera),
      engine::Required("material", &Cleaning::material), engine::Designer("paintColor", &Cleaning::paintColor),
      engine::Required("sound", &Cleaning::sound), engine::Required("endClip", &Cleaning::endClip),
      engine::Designer("Terminado", &Cleaning::Terminado),
      engine::Designer("brushSize", &Cleaning::brushSize, engine::Between(1, 500)),
      engine::Runtime("isPainting", &Cleaning::isPainting));

  /// The material's texture property that takes the mask.
  static constexpr const char* kMaskProperty = "_mask";

  void OnFirstFrame() override;
  void OnFrame() override;

  void InitPuzzle() override;
  void CheckPuzzleCompleted() override;
  /// The base EndPuzzle, then the highlights restarted and the end clip played.
  void EndPuzzle() override;

 private:
  void DrawOnMask(engine::Vector2 uv);
  bool IsTextureFullyBlack();
  bool PaintingAllowed() const;
  void PlaySound(bool start);

  bool reportedSound = false;
  bool reportedCamera = false;
};
