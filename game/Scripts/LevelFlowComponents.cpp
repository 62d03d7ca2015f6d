// Registers this subsystem's component types with the engine.
#include "engine/core/ComponentRegistry.h"
#include "engine/level/DataAsset.h"
#include "game/Scripts/AudioManager.h"
#include "game/Scripts/CameraController.h"
#include "game/Scripts/Dialogues/DialogueManager.h"
#include "game/Scripts/Dialogues/SO_Dialogue.h"
#include "game/Scripts/GameManager.h"
#include "game/Scripts/Highlight/HighlightIdentifier.h"
#include "game/Scripts/Highlight/HighlightManager.h"
#include "game/Scripts/InteractableObject.h"
#include "game/Scripts/Puzzles/PuzzleManager.h"
#include "game/Scripts/Puzzles/PuzzleSettings.h"
#include "game/Scripts/UICredits.h"
#include "game/Scripts/UIIntro.h"
#include "game/Shaders/SpriteOutlineFx/SpriteOutlineFx.h"

// Pairs eight component classes with the string names they are registered under. Each string is
// spelled exactly like its class, but the compiler does not compare the two, so renaming a class
// leaves its registered name as it was until the string is edited too. Chest, Wheel, Levers and
// RotateOnTouch are registered by RegisterWorkshopComponents instead, so calling this function
// alone does not register them.
void RegisterLevelFlowComponents() {
  engine::ComponentRegistry::Register<GameManager>("GameManager");
  engine::ComponentRegistry::Register<CameraController>("CameraController");
  engine::ComponentRegistry::Register<InteractableObject>("InteractableObject");
  engine::ComponentRegistry::Register<UIIntro>("UIIntro");
  engine::ComponentRegistry::Register<UICredits>("UICredits");
  engine::ComponentRegistry::Register<HighlightManager>("HighlightManager");
  engine::ComponentRegistry::Register<HighlightIdentifier>("HighlightIdentifier");
  engine::ComponentRegistry::Register<SpriteOutlineFx>("SpriteOutlineFx");
}
