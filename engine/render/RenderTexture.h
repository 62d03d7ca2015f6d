// The images an image pass reads and writes (Component::OnImagePass): a handle on one of the
// frame's render targets, valid for the duration of the pass only.
//
//   void OnImagePass(RenderTexture& source, RenderTexture& destination) override {
//     material->SetFloat("_Distance", distance);
//     Blit(source, destination, *material);
//   }
#pragma once

#include "engine/render/Material.h"
#include "engine/render/RenderTarget.h"

namespace engine {

class RenderTexture {
 public:
  explicit RenderTexture(RenderTarget& target) : target(&target) {}

  /// Pixels.
  [[nodiscard]] int Width() const { return target->Width(); }
  [[nodiscard]] int Height() const { return target->Height(); }
  /// The colour image read back: RGBA8, bottom row first (slow: waits for the GPU).
  [[nodiscard]] Image ReadPixels() const { return target->ReadPixels(); }
  [[nodiscard]] RenderTarget& Target() const { return *target; }

 private:
  RenderTarget* target;
};

/// Draws `source` into `destination` through every pass of `material`, in order; the shader
/// reads `source` as "_MainTex" (see Blit.h).
void Blit(RenderTexture& source, RenderTexture& destination, Material& material);
/// Copies `source` into `destination` unchanged.
void Blit(RenderTexture& source, RenderTexture& destination);

}  // namespace engine
