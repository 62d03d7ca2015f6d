#include "engine/render/RenderTexture.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Blit.h"
#include "engine/render/Gl.h"

namespace engine {

namespace {

// How far beyond a pixel an `alpha-edges` shader with sample distance `distance` reads, in
// pixels on either axis: a tap `distance` pixels away, filtered, reads the texels within one
// pixel more of it.
int AlphaEdgeMargin(float distance) {
  const float reach = std::isfinite(distance) ? std::clamp(std::abs(distance), 0.0f, 1e6f) : 1e6f;
  return static_cast<int>(std::ceil(reach)) + 2;
}

bool Blends(Shader& shader) {
  for (int i = 0; i < shader.PassCount(); ++i) {
    const ShaderPass* pass = shader.PreparePass(i);
    if (pass && pass->source.blend != PassBlend::Default && pass->source.blend != PassBlend::Off) return true;
  }
  return false;
}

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
  Shader* shader = material.GetShader().get();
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
  const int width = destination.Width(), height = destination.Height();
  if (output == ImageOutput::AlphaEdges && step->sourceAlphaKnown && !Blends(*shader)) {
    // Elsewhere the shader's output is the source made opaque: so the source itself takes the
    // shader's pixels near the alpha edges, read from a copy of the pixels its taps reach
    // there, and its alpha is set to 1 everywhere else. "_Distance" is read as the shader will.
    const int margin = AlphaEdgeMargin(material.GetFloat("_Distance"));
    SplitFrame(step->sourceAlphaRegion, margin, width, height, step->split);
    for (const PixelRect& rect : step->split.inside) {
      const PixelRect reached = GrownAndClipped(rect, margin, width, height);
      source.Target().CopyRectTo(destination.Target(), reached.x, reached.y, reached.width, reached.height);
    }
    if (!step->sourceOpaque) MakeOpaque(source.Target());
    BlitInside(destination.Target(), source.Target(), material, step->split.inside);
    step->shadedPixels += PixelCount(step->split.inside);
    step->sourceOpaque = true;
    step->forwarded = true;
    return;
  }
  engine::Blit(source.Target(), destination.Target(), material);
  step->shadedPixels += static_cast<long long>(width) * height;
  step->destinationOpaque = output != ImageOutput::Unknown;
}

void Blit(RenderTexture& source, RenderTexture& destination) {
  source.Target().CopyTo(destination.Target());
  if (ImagePassStep* step = source.Step(); step && step == destination.Step())
    step->destinationOpaque = step->sourceOpaque;
}

}  // namespace engine
