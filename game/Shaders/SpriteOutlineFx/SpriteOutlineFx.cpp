#include "game/Shaders/SpriteOutlineFx/SpriteOutlineFx.h"

#include "engine/render/RenderTexture.h"

void SpriteOutlineFx::Setup() {
  if (_material || !shader) return;
  // Made at run time: the material has no path, so it is never written back to level data.
  _material.path.clear();
  _material.value = std::make_shared<engine::Material>(shader.value);
}

bool SpriteOutlineFx::PrepareMaterial() {
  Setup();
  if (!_material) {
    if (!missingShaderReported) ReportEmpty("shader");
    missingShaderReported = true;
    return false;
  }
  _material->SetFloat(kDistanceProperty, _sampleDistance);
  _material->SetColor(kColorProperty, _outlineColor);
  return true;
}

void SpriteOutlineFx::OnImagePass(engine::RenderTexture& source, engine::RenderTexture& destination) {
  if (!PrepareMaterial()) return engine::Blit(source, destination);  // the frame passes unchanged
  engine::Blit(source, destination, *_material);
}
