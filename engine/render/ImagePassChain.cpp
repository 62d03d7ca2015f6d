#include "engine/render/ImagePassChain.h"

#include "engine/render/Blit.h"

namespace engine {

void ImagePassChain::Begin(RenderTarget& frameTarget) {
  frame = &frameTarget;
  if (!spare || spare->Width() != frame->Width() || spare->Height() != frame->Height())
    spare = std::make_unique<RenderTarget>(frame->Width(), frame->Height());
  source = frame;
  destination = spare.get();
}

void ImagePassChain::Next() { std::swap(source, destination); }

void ImagePassChain::End() {
  if (frame != nullptr && source != frame) source->CopyTo(*frame);
  source = destination = frame = nullptr;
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
