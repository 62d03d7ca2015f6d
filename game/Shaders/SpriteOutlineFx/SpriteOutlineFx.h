// A full-screen image effect on the main camera that outlines the room's sprites: after the
// camera renders, the frame passes through a material made from the designer's outline shader.
// Disabled, frames reach the screen unchanged.
//
// Shader contract: a full-screen image shader reading the frame as its main texture, with a
// float "_Distance" (the sample distance) and a colour "_Color" (the outline colour); all of
// its passes are drawn in order.
#pragma once

#include <memory>

#include "engine/base/Asset.h"
#include "engine/base/Fields.h"
#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"

class SpriteOutlineFx : public engine::Component {
 public:
  static constexpr const char* kDistanceProperty = "_Distance";
  static constexpr const char* kColorProperty = "_Color";

  engine::Color _outlineColor{1, 0, 0, 1};
  float _sampleDistance = 2.0f;
  engine::Asset<engine::Shader> shader;
  engine::Asset<engine::Material> _material;  // made from `shader` on first use, never saved

  static constexpr auto fields = engine::Fields(engine::Designer("_outlineColor", &SpriteOutlineFx::_outlineColor),
                                                engine::Designer("_sampleDistance", &SpriteOutlineFx::_sampleDistance),
                                                engine::Required("shader", &SpriteOutlineFx::shader),
                                                engine::Runtime("_material", &SpriteOutlineFx::_material));

  engine::Color outlineColor() const { return _outlineColor; }
  void SetOutlineColor(engine::Color value) { _outlineColor = value; }
  float sampleDistance() const { return _sampleDistance; }
  void SetSampleDistance(float value) { _sampleDistance = value; }

  bool HasImagePass() const override { return true; }
  void OnImagePass(engine::RenderTexture& source, engine::RenderTexture& destination) override;

  /// Sets "_Distance" and "_Color" on the material (made first when missing); false without a shader.
  bool PrepareMaterial();

 private:
  void Setup();
  bool missingShaderReported = false;
};
