// Marks a highlightable scene object of the room and swaps its sprites' material between the
// highlight manager's normal and highlight materials. An object whose own sprite renderer is
// disabled is a group: it lights through its direct children's sprite renderers.
#pragma once

#include <vector>

#include "engine/base/Fields.h"
#include "engine/core/Component.h"
#include "engine/render/RendererComponent.h"

class HighlightIdentifier : public engine::Component {
 public:
  engine::Ref<engine::SpriteRenderer> spriteRenderer;
  bool highlightChildren = false;
  std::vector<engine::Ref<engine::SpriteRenderer>> renderers;  // children mode only

  static constexpr auto fields =
      engine::Fields(engine::Runtime("spriteRenderer", &HighlightIdentifier::spriteRenderer),
                     engine::Runtime("highlightChildren", &HighlightIdentifier::highlightChildren),
                     engine::Runtime("renderers", &HighlightIdentifier::renderers));

  void OnCreate() override;
  void CheckFields(engine::FieldChecker& checker) const;

  /// The object's sprites draw with the highlight manager's `highlightMat`.
  void StartHighlight();
  /// The object's sprites draw with the highlight manager's `normalMat`.
  void StopHighlight();

 private:
  void SetMaterial(bool lit);
};
