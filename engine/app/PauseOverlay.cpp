/*
 * Loads the pause layout and keeps the overlay's two flags, shown and quit. A press travels from
 * Press to the hit button's Tap, and the layout's buttons call PauseMenu, which forwards to the
 * PauseOverlay it is tied to. The overlay owns the scene that holds the menu, and each points at
 * the other. If loading fails, layout stays null: Back then quits, and Press and Draw do nothing.
 */
#include "engine/app/PauseOverlay.h"

#include <stdexcept>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/base/AssetStore.h"
#include "engine/core/Log.h"
#include "engine/level/SceneLoader.h"
#include "engine/render/DrawListRenderer.h"
#include "engine/ui/UISystem.h"

namespace engine {

// The overlay pointer is null until a PauseOverlay takes this menu on, so in any other scene the
// three operations do nothing.
void PauseMenu::Resume() {
  if (overlay) overlay->Resume();
}
void PauseMenu::ToggleSound() {
  if (overlay) overlay->ToggleSound();
}
void PauseMenu::Quit() {
  if (overlay) overlay->Quit();
}

PauseOverlay::PauseOverlay(AssetStore& store, AudioSystem& audio) : audio(audio) {
  std::string text, problem;
  if (!store.ReadFile(kLayoutFile, text, problem)) {
    Log::Error("no pause overlay (" + problem + "); Back quits at once");
    return;
  }
  SceneLoadResult result = LoadSceneText(text, kLayoutFile, "Pause", &store);
  for (const Problem& found : result.problems) Log::Error(found.ToString());
  // Problems alone don't end the loading; a result that still has a scene goes on to be used.
  if (!result.scene) return;
  const std::vector<PauseMenu*> menus = result.scene->FindComponents<PauseMenu>(true);
  if (menus.empty()) {
    Log::Error(std::string(kLayoutFile) + ": no PauseMenu; Back quits at once");
    return;
  }
  // Moving the owning pointer doesn't move the scene, so the menus found above stay valid. With
  // several menus, just the first is tied to this overlay.
  layout = std::move(result.scene);
  menu = menus.front();
  menu->overlay = this;
  ShowSoundState();
}

PauseOverlay::~PauseOverlay() {
  // The layout is destroyed after this body, so the menu is still alive here and can't call back
  // during the teardown.
  if (menu) menu->overlay = nullptr;
}

void PauseOverlay::Back() {
  if (!layout || shown) {
    quit = true;
    return;
  }
  shown = true;
}

void PauseOverlay::Resume() { shown = false; }

void PauseOverlay::ToggleSound() {
  audio.SetMuted(!audio.IsMuted());
  ShowSoundState();
}

void PauseOverlay::ShowSoundState() {
  // The label is optional: without it the sound still toggles, and just the text is skipped.
  if (menu && menu->soundLabel) menu->soundLabel->SetText(audio.IsMuted() ? menu->soundOffText : menu->soundOnText);
}

void PauseOverlay::Press(Vector2 point) {
  if (!shown || !layout) return;
  if (ButtonElement* button = HitTestUI(*layout, point).button) button->Tap();
}

const UIRect& PauseOverlay::Rect(const std::string& id) const {
  const SceneObject* found = layout ? layout->FindById(id) : nullptr;
  const UIRect* rect = found ? found->GetComponent<UIRect>() : nullptr;
  if (!rect) throw std::runtime_error("no UIRect at @" + id + " in " + kLayoutFile);
  return *rect;
}

std::string PauseOverlay::Text(const std::string& id) const {
  const SceneObject* found = layout ? layout->FindById(id) : nullptr;
  const TextElement* text = found ? found->GetComponent<TextElement>() : nullptr;
  if (!text) throw std::runtime_error("no TextElement at @" + id + " in " + kLayoutFile);
  return text->text;
}

void PauseOverlay::Draw(DrawListRenderer& renderer, RenderTarget& target) {
  if (!shown || !layout) return;
  const DrawList& list = drawing.Build(*layout);
  if (!list.sprites.empty()) renderer.Draw(list, target);
}

}  // namespace engine
