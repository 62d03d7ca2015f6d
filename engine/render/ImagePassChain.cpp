#include "engine/render/ImagePassChain.h"

#include "engine/render/Blit.h"

namespace engine {

void ImagePassChain::Start(RenderTarget& frameTarget) {
  frame = &frameTarget;
  if (!spare || spare->Width() != frame->Width() || spare->Height() != frame->Height())
    spare = std::make_unique<RenderTarget>(frame->Width(), frame->Height());
  source = frame;
  destination = spare.get();
  step = {};
  stats = {};
  stats.framePixels = static_cast<long long>(frame->Width()) * frame->Height();
}

void ImagePassChain::Begin(RenderTarget& frameTarget) {
  context = nullptr;
  Start(frameTarget);
}

void ImagePassChain::Begin(RenderContext& renderContext, const std::vector<PixelRect>* alphaRegion) {
  context = &renderContext;
  Start(renderContext.Frame());
  if (alphaRegion) {
    step.sourceAlphaKnown = true;
    step.sourceAlphaRegion = *alphaRegion;
  }
}

void ImagePassChain::Next() {
  stats.shadedPixels += step.shadedPixels;
  stats.alphaFills += step.alphaFills;
  ImagePassStep next;
  if (step.forwarded) {
    ++stats.handedOn;
    next = std::move(step);
    next.forwarded = false;
    next.destinationOpaque = false;
    next.alphaFills = 0;
  } else {
    ++stats.passes;
    std::swap(source, destination);
    next.sourceOpaque = step.destinationOpaque;
  }
  next.shadedPixels = 0;
  step = std::move(next);
}

void ImagePassChain::End() {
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
