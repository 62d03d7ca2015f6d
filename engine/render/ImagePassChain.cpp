/*
 * Moves a source and a destination pointer between the frame and a spare target as passes finish.
 * One step record, shared with the texture handles, carries what is known of the source and what
 * the pass did. Begin comes first, then one Next after each pass, then End, which clears the
 * pointers.
 */
#include "engine/render/ImagePassChain.h"

#include "engine/render/Blit.h"

namespace engine {

void ImagePassChain::Start(RenderTarget& frameTarget) {
  frame = &frameTarget;
  // The spare is kept between chains and remade only when the frame's size changes.
  if (!spare || spare->Width() != frame->Width() || spare->Height() != frame->Height())
    spare = std::make_unique<RenderTarget>(frame->Width(), frame->Height());
  source = frame;
  destination = spare.get();
  step.sourceOpaque = step.sourceAlphaKnown = false;
  step.sourceAlphaRegion = {};
  EndStep();
  stats = {};
  stats.framePixels = static_cast<long long>(frame->Width()) * frame->Height();
}

void ImagePassChain::EndStep() {
  step.destinationOpaque = step.forwarded = false;
  step.shadedPixels = 0;
  step.alphaFills = 0;
}

void ImagePassChain::Begin(RenderTarget& frameTarget) {
  // Without a context, End has to copy the image back instead of swapping targets.
  context = nullptr;
  Start(frameTarget);
}

void ImagePassChain::Begin(RenderContext& renderContext, std::span<const PixelRect> alphaRegion, bool regionKnown) {
  context = &renderContext;
  Start(renderContext.Frame());
  step.sourceAlphaKnown = regionKnown;
  step.sourceAlphaRegion = alphaRegion;
}

void ImagePassChain::Next() {
  stats.shadedPixels += step.shadedPixels;
  stats.alphaFills += step.alphaFills;
  if (step.forwarded) {
    // The same source goes on: drawn into in place, or handed on as it was.
    ++(step.shadedPixels > 0 ? stats.passes : stats.handedOn);
  } else {
    ++stats.passes;
    std::swap(source, destination);
    step.sourceOpaque = step.destinationOpaque;
    // The region described the frame as drawn and says nothing of the image this pass made.
    step.sourceAlphaKnown = false;
    step.sourceAlphaRegion = {};
  }
  EndStep();
}

void ImagePassChain::End() {
  // After one pass into the destination the last image is in the spare; after two it is back in
  // the frame.
  if (frame != nullptr && source != frame) {
    if (context != nullptr && &context->Frame() == frame && spare.get() == source) {
      context->SwapFrame(spare);
    } else {
      source->CopyTo(*frame);
      ++stats.copies;
    }
  }
  source = destination = frame = nullptr;
  context = nullptr;
}

void ImagePassChain::Run(RenderTarget& frameTarget, std::span<Material* const> materials) {
  Begin(frameTarget);
  for (Material* material : materials) {
    if (material == nullptr) continue;
    Blit(Source(), Destination(), *material);
    Next();
  }
  End();
}

}  // namespace engine
