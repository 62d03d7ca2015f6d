// Registers the projector chapter's component types (the projector and the focus puzzle).
#include "engine/core/ComponentRegistry.h"
#include "game/Scripts/Puzzles/PuzzleProjector/MirrorRotator.h"
#include "game/Scripts/Puzzles/PuzzleProjector/Projector.h"
#include "game/Scripts/Puzzles/PuzzleProjector/Proyector Adjust Image/BlurCompletionManager.h"
#include "game/Scripts/Puzzles/PuzzleProjector/Proyector Adjust Image/BlurPuzzle.h"
#include "game/Scripts/Puzzles/PuzzleProjector/Proyector Adjust Image/WheelRotationWithBlur.h"
#include "game/Scripts/Puzzles/PuzzleProjector/Proyector Adjust Image/WheelRotationWithBlur2.h"
#include "game/Scripts/Puzzles/PuzzleProjector/RaycastReflexion.h"
#include "game/Scripts/Puzzles/PuzzleProjector/RotateProjector.h"
#include "game/Scripts/Puzzles/PuzzleProjector/ScrewManager.h"
#include "game/Scripts/Puzzles/PuzzleProjector/SnapToPosition.h"
#include "game/Scripts/Puzzles/Radio/RadioMove.h"

// Each call pairs a class with the name it is registered under. The name is a separate string, so
// renaming a class doesn't change it. A new component of this chapter needs its header included
// above and its own call here.
void RegisterProjectorComponents() {
  engine::ComponentRegistry::Register<Projector>("Projector");
  // MirrorRotator looks this type up on the mirror and on the light object, and reads its
  // insertion flags.
  engine::ComponentRegistry::Register<SnapToPositionWithDragging>("SnapToPositionWithDragging");
  engine::ComponentRegistry::Register<ScrewManager>("ScrewManager");
  engine::ComponentRegistry::Register<MirrorRotator>("MirrorRotator");
  // The class is spelled RaycastReflection, although its header is RaycastReflexion.h.
  engine::ComponentRegistry::Register<RaycastReflection>("RaycastReflection");
  engine::ComponentRegistry::Register<RotateProjector>("RotateProjector");
  engine::ComponentRegistry::Register<BlurPuzzle>("BlurPuzzle");
  engine::ComponentRegistry::Register<BlurCompletionManager>("BlurCompletionManager");
  // The two wheel classes are separate types, so each needs its own call and name.
  engine::ComponentRegistry::Register<WheelRotationWithBlur>("WheelRotationWithBlur");
  engine::ComponentRegistry::Register<WheelRotationWithBlur2>("WheelRotationWithBlur2");
}
