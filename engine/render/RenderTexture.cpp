#include "engine/render/RenderTexture.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Blit.h"
#include "engine/render/Gl.h"

namespace engine {

void AlphaEdgeSplit(std::span<const PixelRect> alphaRegion, float distance, int width, int height, RegionSplit& split) {
  // A tap `distance` pixels away, filtered, reads the texels within one pixel more of it.
  const float reach = std::isfinite(distance) ? std::clamp(std::abs(distance), 0.0f, 1e6f) : 1e6f;
  const int margin = static_cast<int>(std::ceil(reach)) + 2;
  SplitFrame(alphaRegion, margin, width, height, split);
}

namespace {

// Sets every pixel's alpha to 1, leaving the colour as it is.
void MakeOpaque(const RenderTarget& target) {
  target.Bind();
  glDisable(GL_SCISSOR_TEST);
  glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_TRUE);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
}

}  // namespace

void Blit(RenderTexture& source, RenderTexture& destination, Material& material) {
  ImagePassStep* step = source.Step() == destination.Step() ? source.Step() : nullptr;
  const Shader* shader = material.GetShader().get();
  if (!step || !shader || &source.Target() == &destination.Target())
    return engine::Blit(source.Target(), destination.Target(), material);
  const ImageOutput output = shader->DeclaredImageOutput();
  if (output == ImageOutput::OpaqueCopy) {
    // The source with alpha 1 is the source itself once its alpha is filled with 1: no pass.
    if (!step->sourceOpaque) {
      MakeOpaque(source.Target());
      step->sourceOpaque = true;
      ++step->alphaFills;
    }
    step->forwarded = true;
    return;
  }
  const long long area = static_cast<long long>(destination.Width()) * destination.Height();
  if (output == ImageOutput::AlphaEdges && step->sourceAlphaKnown) {
    // Reads "_Distance" as the shader will, the material's property or 0.
    AlphaEdgeSplit(step->sourceAlphaRegion, material.GetFloat("_Distance"), destination.Width(), destination.Height(),
                   step->split);
    BlitSplit(source.Target(), destination.Target(), material, step->split);
    step->shadedPixels += PixelCount(step->split.inside);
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
