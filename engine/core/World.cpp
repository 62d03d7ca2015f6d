#include "engine/core/World.h"

#include <algorithm>

#include "engine/base/Assert.h"
#include "engine/core/ClassWide.h"
#include "engine/core/Log.h"
#include "engine/core/SceneValidation.h"

namespace engine {
namespace {
World* currentWorld = nullptr;
}

World* World::Current() { return currentWorld; }

World::World() : previousWorld(currentWorld) {
  currentWorld = this;
  Time::SetCurrent(&frameClock);
  SequenceScheduler::SetCurrent(&scheduler);
}

World::~World() {
  currentScene.reset();  // components end their sequences while the scheduler exists
  currentWorld = previousWorld;
  Time::SetCurrent(previousWorld ? &previousWorld->frameClock : nullptr);
  SequenceScheduler::SetCurrent(previousWorld ? &previousWorld->scheduler : nullptr);
}

void World::SetScene(std::unique_ptr<Scene> scene) {
  currentScene.reset();
  ResetClassWideValues();  // the new scene starts from the values a first play started from
  currentScene = std::move(scene);
  if (!currentScene) return;
  currentScene->owningWorld = this;
  for (FrameSystem* system : systems) system->SceneChanged(*this);
  currentScene->CreateComponents();
}

void World::RequestSceneLoad(std::string name) {
  pendingScene = std::move(name);
  sceneLoadPending = true;
}

bool World::LoadScene(const std::string& name) {
  if (inFrame) {
    RequestSceneLoad(name);
    return true;
  }
  if (!sceneSource) {
    Log::Error("cannot load scene " + name + ": no scene source");
    return false;
  }
  std::unique_ptr<Scene> scene = sceneSource(name);
  if (!scene) return false;
  SetScene(std::move(scene));
  return true;
}

void World::AddSystem(FrameSystem& system) { systems.push_back(&system); }

void World::RemoveSystem(FrameSystem& system) { std::erase(systems, &system); }

void World::RunOwedPhysicsSteps() {
  while ((physicsSteps + 1) * kPhysicsStepMicroseconds <= frameClock.Microseconds()) {
    ++physicsSteps;
    if (!currentScene) continue;
    currentScene->RunPhysicsStepHooks();
    for (FrameSystem* system : systems) system->AfterPhysicsStep(*this);
  }
}

void World::RunFrame(double frameTime) {
  inFrame = true;
  for (FrameSystem* system : systems) system->ReadInput(*this);
  frameClock.Advance(std::min(frameTime, kMaxLiveFrameTime));
  RunOwedPhysicsSteps();
  if (currentScene) {
    for (FrameSystem* system : systems) system->DispatchPointer(*this);
    currentScene->RunFirstFrames();
    currentScene->RunFrameHooks();
  }
  scheduler.ResumeDue();
  for (FrameSystem* system : systems) system->Animate(*this);
  for (FrameSystem* system : systems) system->Render(*this);
  for (FrameSystem* system : systems) system->FrameDone(*this);
  EndFrame();
}

void World::EndFrame() {
  if (currentScene) currentScene->EndFrame();
  // The one place a frame ends: the scene must be whole here. (A scene loaded next may queue
  // destructions while it is created; they take effect at the end of its first frame.)
  if constexpr (kAssertionsOn)
    if (currentScene) ValidateScene(*currentScene);
  inFrame = false;
  if (!sceneLoadPending) return;
  sceneLoadPending = false;
  const std::string name = std::move(pendingScene);
  pendingScene.clear();
  LoadScene(name);
}

}  // namespace engine
