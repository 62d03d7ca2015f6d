// A chain of full-screen image passes after the scene: each pass reads the previous image and
// writes the next, ping-ponging between the frame and one spare target of the same size.
// With no pass the frame is untouched; after End() the frame holds the last pass's image.
//
//   chain.Begin(context.Frame());
//   for (auto& effect : effects) { effect.OnImagePass(chain.Source(), chain.Destination()); chain.Next(); }
//   chain.End();
#pragma once

#include <memory>
#include <span>

#include "engine/render/Material.h"
#include "engine/render/RenderTarget.h"

namespace engine {

class ImagePassChain {
 public:
  /// Starts a chain on `frame`: the first pass reads it. Needs a live context.
  void Begin(RenderTarget& frame);
  /// The image the current pass reads.
  [[nodiscard]] RenderTarget& Source() { return *source; }
  /// The image the current pass writes.
  [[nodiscard]] RenderTarget& Destination() { return *destination; }
  /// Ends the current pass: its destination becomes the next pass's source.
  void Next();
  /// Ends the chain, copying the last image into the frame when it is elsewhere.
  void End();

  /// Runs one Blit per material in order between Begin and End.
  void Run(RenderTarget& frame, std::span<Material* const> materials);

 private:
  RenderTarget* frame = nullptr;
  RenderTarget* source = nullptr;
  RenderTarget* destination = nullptr;
  std::unique_ptr<RenderTarget> spare;
};

}  // namespace engine
