/*
 * Carries one projector part from the first press to its place in the projector. OnFrame polls the
 * input to start, move and end a drag, using the camera and depth that OnFirstFrame recorded.
 * OnTriggerEntry snaps the part and then runs SetInsertedObjectStatus and RunInsertedActions, in
 * that order. The object's tag chooses the effects and the clips that CheckFields asks for, while
 * its name chooses the condition in GateOpen.
 */
#include "game/Scripts/Puzzles/PuzzleProjector/SnapToPosition.h"

#include <string>

#include "engine/base/FieldChecker.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "game/Scripts/AudioManager.h"
#include "game/Scripts/GameManager.h"
#include "game/Scripts/LayeredMusicController.h"
#include "game/Scripts/Puzzles/PuzzleProjector/Projector.h"
#include "game/Scripts/Puzzles/PuzzleProjector/ProjectorSupport.h"
#include "game/Scripts/Puzzles/PuzzleProjector/ScrewManager.h"

namespace {

constexpr const char* kLight = "Light";
constexpr const char* kMirror = "Mirror";
constexpr const char* kLens = "Lens";
constexpr const char* kFilm = "Film";

// A part with any other tag cannot be grabbed, and SetInsertedObjectStatus has no effects for it.
bool IsPartTag(const std::string& tag) { return tag == kLight || tag == kMirror || tag == kLens || tag == kFilm; }

// Null when there is no audio manager or no layered controller, so callers test the result. A
// missing controller is reported on the audio manager, which holds that field.
LayeredMusicController* LayeredMusic(const engine::Component& caller) {
  AudioManager* audio = GameManager::AudioManagerFor(caller);
  if (!audio) return nullptr;
  if (!audio->layerMController) audio->ReportEmpty("layerMController");
  return audio->layerMController.Get();
}

}  // namespace

void SnapToPositionWithDragging::OnFirstFrame() {
  mainCamera = engine::Camera::Main();
  // Recorded once; DragObject writes this z on every move, so dragging changes only x and y.
  zAxisPosition = transform().position().z;
  canBeDragged = true;
}

void SnapToPositionWithDragging::OnFrame() {
  if (canBeDragged && engine::Input::ButtonPressed("Fire1")) {
    engine::RaycastHit hit;
    // Every part polls the same press, so the hit must be this very object, or one press would
    // grab them all.
    if (projector::RaycastFromPointer(mainCamera, *this, hit) && hit.object == &object() &&
        IsPartTag(hit.object->tag)) {
      if (GateOpen()) {
        isDragging = true;
        // Keeps the grabbed point under the pointer. With the part at x 3 and the pointer at 2.5
        // the offset is 0.5, so moving the pointer to 4 puts the part at 4.5 instead of making it
        // jump.
        offset = transform().position() - GetMouseWorldPosition();
      }
      // Plays with the gate closed too, so the press is heard even when no drag starts.
      PlaySound(sonidoCoger, "sonidoCoger");
    }
  }
  // Kept outside the canBeDragged test, so a drag that has begun still follows the pointer and
  // ends on release after DisableDragging.
  if (engine::Input::ButtonReleased("Fire1"))
    isDragging = false;
  else if (isDragging)
    DragObject();
}

bool SnapToPositionWithDragging::GateOpen() const {
  const ScrewManager* screws = screwManager.Get();
  if (!screws) {
    ReportEmpty("screwManager");
    return false;
  }
  // The film looks only at TapaCerrada and the other parts only at ablemove.
  return object().name == filmObjectName ? screws->TapaCerrada : screws->ablemove;
}

engine::Vector3 SnapToPositionWithDragging::GetMouseWorldPosition() const {
  // Without a camera the part's own position stands in, which makes the offset zero.
  if (!mainCamera) return transform().position();
  return mainCamera->PointerWorldPoint(transform().position(), engine::Input::PointerPosition());
}

void SnapToPositionWithDragging::DragObject() {
  if (!mainCamera) return ReportEmpty("mainCamera");
  const engine::Vector3 pointer = GetMouseWorldPosition();
  transform().SetPosition({pointer.x + offset.x, pointer.y + offset.y, zAxisPosition});
}

void SnapToPositionWithDragging::OnTriggerEntry(engine::Collider& other) {
  if (!snapSlot) return ReportEmpty("snapSlot");
  // Compares names, not objects, so any collider on an object with the slot's name counts as the
  // slot.
  if (other.object().name != snapSlot->object().name) return;
  // A part that is in stays in: its slot touching it again (the stage hidden and shown, a
  // second collider) neither moves nor counts it twice.
  if (snapped) return;
  // Each reference is checked before `snapped` is set, so an entry that fails here changes nothing
  // and a later entry can still snap the part.
  if (!spot) return ReportEmpty("spot");
  if (!parentObject) return ReportEmpty("parentObject");
  if (!screwManager) return ReportEmpty("screwManager");
  snapped = true;
  // OnFrame moves a dragged part without looking at canBeDragged, so a drag left on would pull the
  // part off the spot on the next frame.
  isDragging = false;
  transform().SetPosition(spot->transform().position());
  transform().SetRotation(spot->transform().rotation());
  object().SetParent(parentObject.Get(), true);
  screwManager->ObjectInserted();
  if (BorrarCollider)
    if (engine::Collider* own = object().GetComponent<engine::Collider>()) object().scene().Destroy(*own);
  canBeDragged = false;
  SetInsertedObjectStatus();
  RunInsertedActions();
}

// Also callable as an operation, in which case the effects run without the part being snapped. A
// missing clip or reference is reported and the remaining effects still run.
void SnapToPositionWithDragging::SetInsertedObjectStatus() {
  const std::string& tag = object().tag;
  if (tag == kLight) {
    lightInserted = true;
    PlaySound(soltarLuz, "soltarLuz");
    if (LayeredMusicController* music = LayeredMusic(*this)) music->EnableLayer(0);
  } else if (tag == kMirror) {
    mirrorInserted = true;
    if (cilinderLight)
      cilinderLight->SetActive(true);
    else
      ReportEmpty("cilinderLight");
    PlaySound(soltarEspejo, "soltarEspejo");
    PlaySound(girarEspejo, "girarEspejo");
    if (LayeredMusicController* music = LayeredMusic(*this)) music->EnableLayer(1);
  } else if (tag == kLens) {
    lensInserted = true;
    PlaySound(soltarLente, "soltarLente");
    if (LayeredMusicController* music = LayeredMusic(*this)) music->EnableLayer(2);
  } else if (tag == kFilm) {
    filmInserted = true;
    PlaySound(soltarDiapositiva, "soltarDiapositiva");
    // The film opens no layer of its own; it plays the stinger before the puzzle is ended.
    if (LayeredMusicController* music = LayeredMusic(*this)) music->PlayFinalStinger();
    if (projector)
      projector->EndPuzzle();
    else
      ReportEmpty("projector");
  }
}

// Takes the field's name along with the clip so that an empty clip can be reported by name.
void SnapToPositionWithDragging::PlaySound(const Clip& clip, const char* field) {
  if (!clip) return ReportEmpty(field);
  if (AudioManager* audio = GameManager::AudioManagerFor(*this)) audio->PlaySFX(clip);
}

// Runs the calls in list order. One with no target or an unknown operation is reported with its
// index, such as "onInserted[1].target", and skipped, so the later ones still run.
void SnapToPositionWithDragging::RunInsertedActions() {
  for (std::size_t i = 0; i < onInserted.size(); ++i) {
    const engine::ButtonAction& action = onInserted[i];
    const std::string field = "onInserted[" + std::to_string(i) + "]";
    engine::Component* target = action.target.Get();
    if (!target) {
      ReportEmpty(field + ".target");
      continue;
    }
    const engine::OperationInfo* operation = target->type().FindOperation(action.operation);
    if (!operation) {
      ReportProblem(field + ".operation", target->type().name + " has no operation \"" + action.operation + "\"");
      continue;
    }
    operation->call(*target, action.argument);
  }
}

// These fields are not declared Required because the need for them depends on the tag: a mirror
// needs three, a lens one. A lens without its clip is reported as: must be set on a part tagged
// "Lens" (its drop sound).
void SnapToPositionWithDragging::CheckFields(engine::FieldChecker& checker) const {
  const std::string& tag = object().tag;
  auto need = [&](bool present, const char* field, const char* why) {
    if (!present) checker.Report(field, std::string("must be set on a part tagged \"") + tag + "\" (" + why + ")");
  };
  if (tag == kLight) need(static_cast<bool>(soltarLuz), "soltarLuz", "its drop sound");
  if (tag == kMirror) {
    need(static_cast<bool>(cilinderLight), "cilinderLight", "the beam its snap shows");
    need(static_cast<bool>(soltarEspejo), "soltarEspejo", "its drop sound");
    need(static_cast<bool>(girarEspejo), "girarEspejo", "its turn sound");
  }
  if (tag == kLens) need(static_cast<bool>(soltarLente), "soltarLente", "its drop sound");
  if (tag == kFilm) {
    need(static_cast<bool>(soltarDiapositiva), "soltarDiapositiva", "its drop sound");
    need(static_cast<bool>(projector), "projector", "the puzzle its snap ends");
  }
  for (std::size_t i = 0; i < onInserted.size(); ++i) {
    const engine::ButtonAction& action = onInserted[i];
    const engine::Component* target = action.target.Get();
    // An empty target is passed over here; RunInsertedActions reports it when the part snaps.
    if (!target || target->type().FindOperation(action.operation)) continue;
    checker.Report("onInserted/" + std::to_string(i) + "/operation",
                   target->type().name + " has no operation \"" + action.operation + "\"");
  }
}
