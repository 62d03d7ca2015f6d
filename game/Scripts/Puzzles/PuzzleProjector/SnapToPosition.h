// A projector part (light bulb, mirror, lens, film): grabbed with a press on it while its gate
// is open, dragged at its recorded depth, and snapped into the projector when it meets its
// slot, with the part's sounds, a layer of the layered music and, for the film, the end.
#pragma once

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/base/Asset.h"
#include "engine/base/Fields.h"
#include "engine/camera/Camera.h"
#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/ui/UIComponents.h"

class ScrewManager;
class Projector;

class SnapToPositionWithDragging : public engine::Component {
 public:
  using Clip = engine::Asset<engine::AudioClip>;

  engine::Ref<engine::Collider> snapSlot;  ///< Only its object's name is used.
  engine::Ref<engine::SceneObject> parentObject;
  engine::Ref<engine::SceneObject> spot;
  engine::Ref<ScrewManager> screwManager;
  bool BorrarCollider = false;                     ///< Destroy the part's own collider when it snaps.
  engine::Ref<engine::SceneObject> cilinderLight;  ///< Shown when the mirror snaps.
  engine::Ref<Projector> projector;                ///< Ended by the film's snap.
  Clip sonidoCoger;
  Clip soltarLuz;
  Clip soltarEspejo;
  Clip girarEspejo;
  Clip soltarLente;
  Clip soltarDiapositiva;
  bool isDragging = false;
  bool canBeDragged = true;
  engine::Vector3 offset{0, 0, 0};
  engine::Ref<engine::Camera> mainCamera;
  float zAxisPosition = 0;
  bool lightInserted = false;
  bool mirrorInserted = false;
  bool lensInserted = false;
  bool filmInserted = false;
  /// Calls made after the part has snapped and its effects have run (for example the beam's
  /// RaycastReflection.CheckInsertionStatus); the same form as a button's onTap.
  std::vector<engine::ButtonAction> onInserted;

  static constexpr auto fields =
      engine::Fields(engine::Required("snapSlot", &SnapToPositionWithDragging::snapSlot),
                     engine::Required("parentObject", &SnapToPositionWithDragging::parentObject),
                     engine::Required("spot", &SnapToPositionWithDragging::spot),
                     engine::Required("screwManager", &SnapToPositionWithDragging::screwManager),
                     engine::Designer("BorrarCollider", &SnapToPositionWithDragging::BorrarCollider),
                     engine::Designer("cilinderLight", &SnapToPositionWithDragging::cilinderLight),
                     engine::Designer("projector", &SnapToPositionWithDragging::projector),
                     engine::Required("sonidoCoger", &SnapToPositionWithDragging::sonidoCoger),
                     engine::Designer("soltarLuz", &SnapToPositionWithDragging::soltarLuz),
                     engine::Designer("soltarEspejo", &SnapToPositionWithDragging::soltarEspejo),
                     engine::Designer("girarEspejo", &SnapToPositionWithDragging::girarEspejo),
                     engine::Designer("soltarLente", &SnapToPositionWithDragging::soltarLente),
                     engine::Designer("soltarDiapositiva", &SnapToPositionWithDragging::soltarDiapositiva),
                     engine::Runtime("isDragging", &SnapToPositionWithDragging::isDragging),
                     engine::Runtime("canBeDragged", &SnapToPositionWithDragging::canBeDragged),
                     engine::Runtime("offset", &SnapToPositionWithDragging::offset),
                     engine::Runtime("mainCamera", &SnapToPositionWithDragging::mainCamera),
                     engine::Runtime("zAxisPosition", &SnapToPositionWithDragging::zAxisPosition),
                     engine::Runtime("lightInserted", &SnapToPositionWithDragging::lightInserted),
                     engine::Runtime("mirrorInserted", &SnapToPositionWithDragging::mirrorInserted),
                     engine::Runtime("lensInserted", &SnapToPositionWithDragging::lensInserted),
                     engine::Runtime("filmInserted", &SnapToPositionWithDragging::filmInserted),
                     engine::Designer("onInserted", &SnapToPositionWithDragging::onInserted));

  /// The name of the film part, which waits for the closed cover instead of `ablemove`.
  static constexpr const char* filmObjectName = "SM_Projector_Film_01";

  void OnFirstFrame() override;
  void OnFrame() override;
  void OnTriggerEntry(engine::Collider& other) override;
  /// Load-time check: the references and clips that the part's tag uses are set, and the
  /// onInserted calls name operations their targets have.
  void CheckFields(engine::FieldChecker& checker) const;

  void EnableDragging() { canBeDragged = true; }
  void DisableDragging() { canBeDragged = false; }
  /// The snapping effects of the part's tag: its flag, sounds, music layer, beam or end.
  void SetInsertedObjectStatus();
  bool IsLightInserted() const { return lightInserted; }
  bool IsMirrorInserted() const { return mirrorInserted; }
  bool IsLensInserted() const { return lensInserted; }
  bool IsFilmInserted() const { return filmInserted; }

  static constexpr auto operations = engine::Operations(
      engine::Operation("EnableDragging", &SnapToPositionWithDragging::EnableDragging),
      engine::Operation("DisableDragging", &SnapToPositionWithDragging::DisableDragging),
      engine::Operation("SetInsertedObjectStatus", &SnapToPositionWithDragging::SetInsertedObjectStatus));

 private:
  engine::Vector3 GetMouseWorldPosition() const;
  void DragObject();
  bool GateOpen() const;
  void PlaySound(const Clip& clip, const char* field);
  void RunInsertedActions();

  bool snapped = false;  ///< A part snaps once; later trigger entries with its slot change nothing.
};
