// A chain of full-screen image passes after the scene: each pass reads the previous image and
// writes the next, ping-ponging between the frame and one spare target of the same size.
// With no pass the frame is untouched; after End() the frame holds the last pass's image.
//
//   chain.Begin(context, alphaRegion, true);
//   for (auto& effect : effects) {
//     RenderTexture source = chain.SourceTexture(), destination = chain.DestinationTexture();
//     effect.OnImagePass(source, destination);
//     chain.Next();
//   }
//   chain.End();
//
// Begun on a context, the chain ends by making the target that holds the last image the
// context's frame (the two targets trade places), so no pass is followed by a copy. A pass that
// hands its source on (an `opaque-copy` shader) costs at most a masked clear.
#pragma once

#include <memory>
#include <span>
#include <vector>

#include "engine/render/Material.h"
#include "engine/render/PixelRegion.h"
#include "engine/render/RenderContext.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/RenderTexture.h"

namespace engine {

/// What the image passes of one frame did.
struct ImagePassStats {
  int passes = 0;              ///< passes that drew (into the next image or in place)
  int handedOn = 0;            ///< passes that handed their source on, drawing no pass
  int alphaFills = 0;          ///< of those, the ones that set its alpha to 1 in place
  int copies = 0;              ///< whole-image copies at the end of the chain
  long long shadedPixels = 0;  ///< pixels run through the passes' own shaders
  long long framePixels = 0;   ///< pixels of the frame
};

class ImagePassChain {
 public:
  /// Starts a chain on `frame`: the first pass reads it; End() copies the last image into it
  /// when it is elsewhere. Needs a live context.
  void Begin(RenderTarget& frame);
  /// Starts a chain on the context's frame. When `regionKnown`, `alphaRegion` (kept by the
  /// caller until End) holds every pixel of the frame as drawn whose alpha differs from the
  /// background alpha (see RenderTexture.h).
  void Begin(RenderContext& context, std::span<const PixelRect> alphaRegion = {}, bool regionKnown = false);
  /// The image the current pass reads.
  [[nodiscard]] RenderTarget& Source() { return *source; }
  /// The image the current pass writes.
  [[nodiscard]] RenderTarget& Destination() { return *destination; }
  /// Handles on the two for the current pass, sharing what the chain knows of its source.
  [[nodiscard]] RenderTexture SourceTexture() { return RenderTexture(*source, &step); }
  [[nodiscard]] RenderTexture DestinationTexture() { return RenderTexture(*destination, &step); }
  /// Ends the current pass: its destination becomes the next pass's source, unless the pass
  /// handed its source on.
  void Next();
  /// Ends the chain: the frame holds the last image.
  void End();

  /// Runs one Blit per material in order between Begin and End.
  void Run(RenderTarget& frame, std::span<Material* const> materials);

  /// The counts of the last chain.
  [[nodiscard]] const ImagePassStats& LastStats() const { return stats; }

 private:
  void Start(RenderTarget& frameTarget);
  void EndStep();

  RenderContext* context = nullptr;
  RenderTarget* frame = nullptr;
  RenderTarget* source = nullptr;
  RenderTarget* destination = nullptr;
  std::unique_ptr<RenderTarget> spare;
  ImagePassStep step;
  ImagePassStats stats;
};

}  // namespace engine
