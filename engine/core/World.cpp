#include "engine/core/World.h"

#include <algorithm>

#include "engine/base/Assert.h"
#include "engine/base/CurrentServices.h"
#include "engine/core/ClassWide.h"
#include "engine/core/Log.h"
#include "engine/core/SceneValidation.h"

namespace engine {
namespace {
// The worlds alive, oldest first; the last is the current one. A world that goes out of turn
// (two test levels destroyed in the order they were made) leaves the others in place.
std::vector<World*>& LiveWorlds() {
  static std::vector<World*> worlds;
  return worlds;
}
}  // namespace

void World::MakeCurrent(World* world) {
  current = world;
  Time::current = world ? &world->frameClock : nullptr;
  CurrentServices::Invalidate();
}

std::uint64_t World::NextSystemsVersion() {
  static std::uint64_t last = 0;
  return ++last;
}

void* World::FindCurrentService(const std::type_info& type) {
  const World* world = Current();
  return world ? world->ServiceOfType(type) : nullptr;
}

void World::AttachType(std::type_index type, void* service) {
  std::erase_if(services, [&type](const auto& entry) { return entry.first == type; });
  if (service) services.emplace_back(type, service);
  CurrentServices::Invalidate();
}

void* World::ServiceOfType(std::type_index type) const {
  for (const auto& [serviceType, service] : services)
    if (serviceType == type) return service;
  return nullptr;
}

World::World() {
  CurrentServices::SetLookup(&FindCurrentService);
  LiveWorlds().push_back(this);
  MakeCurrent(this);
}

World::~World() {
  // The scene goes while this world is still the current one: its components end their
  // sequences and leave their systems through it.
  std::vector<World*>& worlds = LiveWorlds();
  std::erase(worlds, this);
  worlds.push_back(this);
  MakeCurrent(this);
  currentScene.reset();
  worlds.pop_back();
  MakeCurrent(worlds.empty() ? nullptr : worlds.back());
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

void World::AddSystem(FrameSystem& system) {
  systems.push_back(&system);
  systemsVersion = NextSystemsVersion();
}

void World::RemoveSystem(FrameSystem& system) {
  std::erase(systems, &system);
  systemsVersion = NextSystemsVersion();
}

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
