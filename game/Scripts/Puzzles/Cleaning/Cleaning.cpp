/*
 * Paints a private copy of the mask while the button is held and looks for completion when it is
 * released. OnFirstFrame swaps in the copy and hands it to the material; OnFrame then drives the
 * rubbing sound, sends ray hits to DrawOnMask and, on release, calls IsTextureFullyBlack, which
 * ends the puzzle. Terminado keeps later presses and releases from reaching the sound or the scan.
 */
#include "game/Scripts/Puzzles/Cleaning/Cleaning.h"

#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "game/Scripts/AudioManager.h"
#include "game/Scripts/Dialogues/DialogueManager.h"
#include "game/Scripts/GameManager.h"
#include "game/Scripts/Highlight/HighlightManager.h"
#include "game/Scripts/Puzzles/Cleaning/CleaningMask.h"

void Cleaning::OnFirstFrame() {
  if (!maskTexture) {
    ReportEmpty("maskTexture");
  } else {
    // The designer's texture is shared by every user of its path and is never written.
    auto copy = std::make_shared<engine::Texture>(*maskTexture);
    copy->name.clear();
    maskTexture.value = std::move(copy);
    if (material)
      material->SetTexture(kMaskProperty, maskTexture.value);
    else
      ReportEmpty("material");
  }
  if (GameManager* game = GameManager::InstanceFor(*this)) game->ShowTutorial();
}

void Cleaning::OnFrame() {
  if (engine::Input::ButtonPressed("Fire1") && !Terminado) PlaySound(true);
  if (engine::Input::ButtonReleased("Fire1") && !Terminado) {
    PlaySound(false);
    IsTextureFullyBlack();
  }
  if (engine::Input::ButtonHeld("Fire1") && PaintingAllowed()) {
    isPainting = true;
    if (!mainCamera) {
      ReportEmptyOnce(reportedCamera, "mainCamera");
      return;
    }
    engine::RaycastHit hit;
    if (engine::Physics::Raycast(mainCamera->ScreenPointToRay(engine::Input::PointerPosition()), hit))
      DrawOnMask(hit.textureCoordinate);
    // Returns even when the ray misses, so isPainting stays true for as long as the button is held
    // and painting is allowed.
    return;
  }
  isPainting = false;
}

// Without a game manager or a dialogue manager the answer is false, so painting stays locked while
// the tutorial and dialogue state is unknown.
bool Cleaning::PaintingAllowed() const {
  const GameManager* game = GameManager::InstanceFor(*this);
  if (!game || game->tutorialShowing) return false;
  const DialogueManager* dialogues = GameManager::DialogueManagerFor(*this);
  return dialogues && !dialogues->dialogueEnabled;
}

void Cleaning::PlaySound(bool start) {
  if (!sound) {
    ReportEmptyOnce(reportedSound, "sound");
    return;
  }
  if (start)
    sound->Play();
  else
    sound->Stop();
}

void Cleaning::DrawOnMask(engine::Vector2 uv) {
  if (!maskTexture) return;  // reported before the first frame
  // A brushSize of 5 gives radius 2; a brushSize of 1 gives radius 0, a single texel.
  cleaning::PaintDisc(*maskTexture, uv, cleaning::BrushRadius(brushSize), paintColor);
  // PaintDisc changes only the CPU copy; without Apply the stroke would not reach the rendered
  // texture.
  maskTexture->Apply();
  if (material) material->SetTexture(kMaskProperty, maskTexture.value);
}

bool Cleaning::IsTextureFullyBlack() {
  if (!maskTexture || !cleaning::IsFullyBlack(*maskTexture)) return false;
  EndPuzzle();
  Terminado = true;
  return true;
}

void Cleaning::InitPuzzle() { Puzzle::InitPuzzle(); }

void Cleaning::CheckPuzzleCompleted() {}

void Cleaning::EndPuzzle() {
  Puzzle::EndPuzzle();
  if (HighlightManager* highlights = GameManager::HighlightManagerFor(*this)) highlights->StartHighlights();
  if (AudioManager* audio = GameManager::AudioManagerFor(*this)) audio->PlaySFX(endClip);
}
