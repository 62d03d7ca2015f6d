// The images an image pass reads and writes (Component::OnImagePass): a handle on one of the
// frame's render targets, valid for the duration of the pass only.
//
//   void OnImagePass(RenderTexture& source, RenderTexture& destination) override {
//     material->SetFloat("_Distance", distance);
//     Blit(source, destination, *material);
//   }
//
// Handles that an image-pass chain makes share what it knows of the source (ImagePassStep), so
// that Blit can draw less for the same pixels, as the material's shader declares (Shader.h):
// an `opaque-copy` shader hands its source on, its alpha set to 1 in place unless it is opaque
// already (a masked clear, no shading), and an `alpha-edges` shader runs only near the pixels
// whose alpha may differ from the frame's background, drawing into the source in place (from a
// copy of those pixels in the destination), the rest of the source only made opaque.
#pragma once

#include <span>

#include "engine/render/Material.h"
#include "engine/render/PixelRegion.h"
#include "engine/render/RenderTarget.h"

namespace engine {

/// One pass of an image-pass chain: what is known of its source, and what the pass did.
struct ImagePassStep {
  bool sourceOpaque = false;  ///< every pixel's alpha is 1
  /// Whether `sourceAlphaRegion` holds every pixel whose alpha differs from the frame's
  /// background alpha (the one `#pragma frame-alpha` declares).
  bool sourceAlphaKnown = false;
  std::span<const PixelRect> sourceAlphaRegion;  ///< owned by the chain's caller
  bool destinationOpaque = false;                ///< set by the pass: it wrote alpha 1 everywhere
  bool forwarded = false;                        ///< set by the pass: the source (maybe drawn into) goes on
  long long shadedPixels = 0;                    ///< pixels the pass ran its material's own shader on
  int alphaFills = 0;                            ///< times the pass set the source's alpha to 1 in place
  RegionSplit split;                             ///< Blit's working storage, kept from pass to pass
};

class RenderTexture {
 public:
  explicit RenderTexture(RenderTarget& target, ImagePassStep* step = nullptr) : target(&target), step(step) {}

  /// Pixels.
  [[nodiscard]] int Width() const { return target->Width(); }
  [[nodiscard]] int Height() const { return target->Height(); }
  /// The colour image read back: RGBA8, bottom row first (slow: waits for the GPU).
  [[nodiscard]] Image ReadPixels() const { return target->ReadPixels(); }
  [[nodiscard]] RenderTarget& Target() const { return *target; }
  /// The chain's step this handle belongs to, or null for a handle made by hand.
  [[nodiscard]] ImagePassStep* Step() const { return step; }

 private:
  RenderTarget* target;
  ImagePassStep* step;
};

/// Draws `source` into `destination` through every pass of `material`, in order; the shader
/// reads `source` as "_MainTex" (see Blit.h). Between a chain's two handles of one pass, it may
/// draw less where the shader declares that the pixels come out the same.
void Blit(RenderTexture& source, RenderTexture& destination, Material& material);
/// Copies `source` into `destination` unchanged.
void Blit(RenderTexture& source, RenderTexture& destination);

}  // namespace engine
