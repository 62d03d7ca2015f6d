/*
 * Decides at creation whether an object lights through its own renderer or its children's, then
 * swaps materials according to that choice. StartHighlight and StopHighlight both go through
 * SetMaterial, which fetches the materials from the level's highlight manager on each call.
 * CheckFields looks the renderers up itself instead of reading the fields OnCreate fills.
 */
#include "game/Scripts/Highlight/HighlightIdentifier.h"

#include "engine/base/FieldChecker.h"
#include "engine/core/SceneObject.h"
#include "game/Scripts/GameManager.h"
#include "game/Scripts/Highlight/HighlightManager.h"

void HighlightIdentifier::OnCreate() {
  spriteRenderer = object().GetComponent<engine::SpriteRenderer>();
  if (!spriteRenderer || spriteRenderer->enabled()) return;
  // A group: its own renderer is off and its direct children are the visible sprites.
  highlightChildren = true;
  renderers.clear();
  // A child without a renderer still takes a slot, so the index in SetMaterial's error line
  // matches the child's position at creation time.
  for (const auto& child : object().children()) renderers.emplace_back(child->GetComponent<engine::SpriteRenderer>());
}

void HighlightIdentifier::CheckFields(engine::FieldChecker& checker) const {
  const auto* own = object().GetComponent<engine::SpriteRenderer>();
  if (!own)
    return checker.Report("spriteRenderer", "the object carries no SpriteRenderer; add one (disabled for a group)");
  if (own->enabled()) return;
  for (const auto& child : object().children())
    if (!child->GetComponent<engine::SpriteRenderer>())
      checker.Report("renderers", "child " + child->Label() + " of this group carries no SpriteRenderer");
}

void HighlightIdentifier::StartHighlight() { SetMaterial(true); }

void HighlightIdentifier::StopHighlight() { SetMaterial(false); }

void HighlightIdentifier::SetMaterial(bool lit) {
  if (!spriteRenderer) spriteRenderer = object().GetComponent<engine::SpriteRenderer>();
  HighlightManager* manager = GameManager::HighlightManagerFor(*this);
  // HighlightManagerFor has already reported the gap; without a manager the sprites keep their
  // current material.
  if (!manager) return;
  const engine::Asset<engine::Material>& material = lit ? manager->highlightMat : manager->normalMat;
  if (highlightChildren) {
    for (std::size_t i = 0; i < renderers.size(); ++i) {
      if (renderers[i])
        renderers[i]->material = material;
      else
        ReportEmpty("renderers[" + std::to_string(i) + "]");
    }
    return;
  }
  if (!spriteRenderer) return ReportEmpty("spriteRenderer");
  spriteRenderer->material = material;
}
