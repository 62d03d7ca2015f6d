#include "engine/render/RenderTexture.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Blit.h"

namespace engine {

RegionSplit AlphaEdgeSplit(const std::vector<PixelRect>& alphaRegion, float distance, int width, int height) {
  // A tap `distance` pixels away, filtered, reads the texels within one pixel more of it.
  const float reach = std::isfinite(distance) ? std::clamp(std::abs(distance), 0.0f, 1e6f) : 1e6f;
  const int margin = static_cast<int>(std::ceil(reach)) + 2;
  std::vector<PixelRect> grown;
  grown.reserve(alphaRegion.size());
  for (const PixelRect& rect : alphaRegion) grown.push_back(GrownAndClipped(rect, margin, width, height));
  return SplitFrame(grown, width, height);
}

void Blit(RenderTexture& source, RenderTexture& destination, Material& material) {
  ImagePassStep* step = source.Step() == destination.Step() ? source.Step() : nullptr;
  const Shader* shader = material.GetShader().get();
  if (!step || !shader || &source.Target() == &destination.Target())
    return engine::Blit(source.Target(), destination.Target(), material);
  const ImageOutput output = shader->DeclaredImageOutput();
  if (output == ImageOutput::OpaqueCopy && step->sourceOpaque) {
    step->forwarded = true;
    return;
  }
  const long long area = static_cast<long long>(destination.Width()) * destination.Height();
  if (output == ImageOutput::AlphaEdges && step->sourceAlphaKnown) {
    // Reads "_Distance" as the shader will, the material's property or 0.
    const RegionSplit split = AlphaEdgeSplit(step->sourceAlphaRegion, material.GetFloat("_Distance"),
                                             destination.Width(), destination.Height());
    BlitSplit(source.Target(), destination.Target(), material, split);
    step->shadedPixels += PixelCount(split.inside);
  } else {
    engine::Blit(source.Target(), destination.Target(), material);
    step->shadedPixels += area;
  }
  step->destinationOpaque = output != ImageOutput::Unknown;
}

void Blit(RenderTexture& source, RenderTexture& destination) {
  source.Target().CopyTo(destination.Target());
  if (ImagePassStep* step = source.Step(); step && step == destination.Step())
    step->destinationOpaque = step->sourceOpaque;
}

}  // namespace engine
