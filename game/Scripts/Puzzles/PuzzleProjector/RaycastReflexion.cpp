/*
 * Draws the beam from bulb to mirror and turns the mirror when it is tapped. CheckInsertionStatus
 * has to set both insertion flags before any ray is cast; from then on OnFrame casts again every
 * frame, so the line follows either part when it moves. Taps are handled whether or not the parts
 * are inserted.
 */
#include "game/Scripts/Puzzles/PuzzleProjector/RaycastReflexion.h"

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "game/Scripts/Puzzles/PuzzleProjector/ProjectorSupport.h"

namespace {
// The line's points before the beam first reaches the mirror.
constexpr std::size_t kUnlitPointCount = 3;
}  // namespace

void RaycastReflection::OnFirstFrame() {
  mainCamera = engine::Camera::Main();
  if (lineRenderer) {
    std::vector<engine::Vector3> points = lineRenderer->points;
    // Keeps up to three existing points, fills missing ones with the origin and drops the rest.
    points.resize(kUnlitPointCount, engine::Vector3{0, 0, 0});
    lineRenderer->SetPoints(std::move(points));
  }
}

void RaycastReflection::OnFrame() {
  if (isLightbulbInserted && isMirrorInserted) CastRayAndReflect();
  if (!engine::Input::ButtonPressed("Fire1")) return;
  engine::RaycastHit hit;
  if (projector::RaycastFromPointer(mainCamera, *this, hit) && projector::HitsObject(hit, mirror.Get())) RotateMirror();
}

// The flags latch: a part deactivated later still counts as inserted.
void RaycastReflection::CheckInsertionStatus() {
  if (!isLightbulbInserted && lightbulb && lightbulb->activeInHierarchy()) {
    isLightbulbInserted = true;
    engine::Log::Info("Lightbulb inserted.");
  }
  if (!isMirrorInserted && mirror && mirror->activeInHierarchy()) {
    isMirrorInserted = true;
    engine::Log::Info("Mirror inserted.");
  }
}

void RaycastReflection::CastRayAndReflect() {
  if (!lightbulb) return ReportEmpty("lightbulb");
  if (!mirror) return ReportEmpty("mirror");
  const engine::Vector3 bulb = lightbulb->transform().position();
  const engine::Vector3 towards = mirror->transform().position() - bulb;
  // Bulb and mirror at one point: there is no direction to cast in, and the line stays.
  if (glm::length(towards) <= 1e-6f) return;
  engine::RaycastHit hit;
  if (!engine::Physics::Raycast(engine::Ray{bulb, glm::normalize(towards)}, hit)) return;
  // When something else is hit first, the line keeps the points it had.
  if (!projector::HitsObject(hit, mirror.Get()) || !lineRenderer) return;
  lineRenderer->SetPoints({bulb, hit.point});
}

void RaycastReflection::RotateMirror() {
  if (mirror) mirror->transform().Rotate(engine::kWorldUp, mirrorRotationStep, engine::RotationSpace::Own);
}
