// Costs of the collision world's hot paths: one ray cast, one 2D point query and one overlap step,
// by shape count;
// and the same through collider components in a running world, where each query and each step
// first copies every collider's pose and flags from its object.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "engine/core/TypeOf.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/CollisionWorld.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsSystem.h"

namespace {

using namespace engine;

// A repeatable scatter of boxes and spheres over a 40 x 40 x 40 region, some of them turned, a few
// asking for collision events and a few triggers, as in a busy puzzle scene.
CollisionWorld MakeWorld(int count) {
  CollisionWorld world;
  std::uint32_t seed = 12345;
  auto next = [&seed] {
    seed = seed * 1664525u + 1013904223u;
    return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
  };
  for (int i = 0; i < count; ++i) {
    ShapeDefinition shape;
    shape.owner = static_cast<std::uint64_t>(i);
    shape.pose.position = Vector3{next(), next(), next()} * 40.0f - 20.0f;
    shape.pose.rotation = glm::angleAxis(next() * 6.28f, glm::normalize(Vector3{next(), 1, next()}));
    if (i % 3 == 0) {
      shape.geometry = SphereShape{{0, 0, 0}, 0.5f + next()};
    } else {
      shape.geometry = BoxShape{{0, 0, 0}, Vector3{1 + next(), 1 + next(), 1 + next()}};
    }
    shape.isTrigger = i % 7 == 0;
    shape.wantsCollisionEvents = i % 2 == 0;
    world.Add(shape);
  }
  return world;
}

void RayCast(benchmark::State& state) {
  const CollisionWorld world = MakeWorld(static_cast<int>(state.range(0)));
  int step = 0;
  for (auto _ : state) {
    const float angle = static_cast<float>(step++ % 64) * 0.05f;
    const Ray ray{{0, 0, -40}, glm::normalize(Vector3{std::sin(angle) * 0.4f, std::cos(angle) * 0.3f, 1})};
    benchmark::DoNotOptimize(world.RayCast(ray));
  }
}
BENCHMARK(RayCast)->Arg(10)->Arg(100)->Arg(300)->Arg(1000);

// A row of polygon areas (the workload's pentagons, two units apart) and a point sweeping along it.
void PointQuery(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  CollisionWorld world;
  for (int i = 0; i < count; ++i) {
    ShapeDefinition shape;
    shape.owner = static_cast<std::uint64_t>(i);
    shape.pose.position = Vector3{static_cast<float>(i * 2), 0, 0};
    shape.geometry = PolygonShape{{{0, 0}, {1.5f, 0}, {1.5f, 1}, {0.75f, 1.5f}, {0, 1}}, i % 7, 0};
    world.Add(shape);
  }
  float x = 0;
  for (auto _ : state) {
    x = x + 0.37f > static_cast<float>(count * 2) ? 0 : x + 0.37f;
    benchmark::DoNotOptimize(world.PointQuery2D({x, 0.5f}));
  }
}
BENCHMARK(PointQuery)->Arg(100)->Arg(1000);

// Every step moves each shape a little, so the pairs begin and end as in play.
void StepOverlaps(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  CollisionWorld world = MakeWorld(count);
  std::vector<ShapeHandle> handles;
  for (int i = 0; i < count; ++i) handles.push_back(ShapeHandle{static_cast<std::uint32_t>(i), 1});
  int step = 0;
  for (auto _ : state) {
    state.PauseTiming();
    const float wobble = std::sin(static_cast<float>(step++) * 0.1f) * 0.2f;
    for (ShapeHandle handle : handles) {
      Pose pose = world.Find(handle)->pose;
      pose.position.x += wobble;
      world.SetPose(handle, pose);
    }
    state.ResumeTiming();
    benchmark::DoNotOptimize(world.StepOverlaps());
  }
}
BENCHMARK(StepOverlaps)->Arg(100)->Arg(300)->Arg(1000);

// A ray against one mesh collider of n x n quads (2 n^2 triangles), like a wiped surface.
void RayCastMesh(benchmark::State& state) {
  const auto quads = static_cast<std::uint32_t>(state.range(0));
  auto mesh = std::make_shared<TriangleMesh>();
  for (std::uint32_t y = 0; y <= quads; ++y) {
    for (std::uint32_t x = 0; x <= quads; ++x) {
      const Vector2 uv{static_cast<float>(x) / static_cast<float>(quads),
                       static_cast<float>(y) / static_cast<float>(quads)};
      mesh->positions.push_back(Vector3{uv - 0.5f, 0.05f * std::sin(uv.x * 9)});
      mesh->textureCoordinates.push_back(uv);
    }
  }
  for (std::uint32_t y = 0; y < quads; ++y) {
    for (std::uint32_t x = 0; x < quads; ++x) {
      const std::uint32_t corner = y * (quads + 1) + x;
      for (std::uint32_t index :
           {corner, corner + 1, corner + quads + 2, corner, corner + quads + 2, corner + quads + 1}) {
        mesh->indices.push_back(index);
      }
    }
  }
  CollisionWorld world;
  ShapeDefinition surface;
  surface.pose.scale = {4, 4, 1};
  surface.geometry = MeshShape{mesh};
  world.Add(surface);
  int step = 0;
  for (auto _ : state) {
    const float along = static_cast<float>(step++ % 64) / 64.0f - 0.5f;
    const Ray ray{{along * 3, along * 2, -10}, {0, 0, 1}};
    benchmark::DoNotOptimize(world.RayCast(ray));
  }
  state.counters["triangles"] = static_cast<double>(mesh->indices.size() / 3);
}
BENCHMARK(RayCastMesh)->Arg(8)->Arg(32);

// A running world whose scene holds `count` objects scattered like MakeWorld's shapes, each with a
// box or sphere collider component; every other one has a Body, every seventh is a trigger.
struct ColliderScene {
  explicit ColliderScene(int count) {
    auto scene = std::make_unique<Scene>("Bench");
    std::uint32_t seed = 12345;
    auto next = [&seed] {
      seed = seed * 1664525u + 1013904223u;
      return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
    };
    for (int i = 0; i < count; ++i) {
      SceneObject& object = scene->CreateObject("o" + std::to_string(i));
      object.transform().SetPosition(Vector3{next(), next(), next()} * 40.0f - 20.0f);
      object.transform().SetRotation(glm::angleAxis(next() * 6.28f, glm::normalize(Vector3{next(), 1, next()})));
      Collider* collider = nullptr;
      if (i % 3 == 0) {
        auto& sphere = object.AddComponent<SphereCollider>();
        sphere.radius = 0.5f + next();
        collider = &sphere;
      } else {
        auto& box = object.AddComponent<BoxCollider>();
        box.size = Vector3{1 + next(), 1 + next(), 1 + next()};
        collider = &box;
      }
      collider->isTrigger = i % 7 == 0;
      if (i % 2 == 0) object.AddComponent<Body>();
      objects.push_back(&object);
    }
    world.AddSystem(physics);
    world.SetScene(std::move(scene));
  }

  World world;
  PhysicsSystem physics;
  std::vector<SceneObject*> objects;
};

void RaycastComponents(benchmark::State& state) {
  ColliderScene scene(static_cast<int>(state.range(0)));
  int step = 0;
  for (auto _ : state) {
    const float angle = static_cast<float>(step++ % 64) * 0.05f;
    const Ray ray{{0, 0, -40}, glm::normalize(Vector3{std::sin(angle) * 0.4f, std::cos(angle) * 0.3f, 1})};
    RaycastHit hit;
    benchmark::DoNotOptimize(Physics::Raycast(ray, hit));
  }
}
BENCHMARK(RaycastComponents)->Arg(10)->Arg(100)->Arg(1000);

// One physics step's work after the step hooks: sync, overlap step, notifications. Arg 1 moves
// every object a little before each step (the move is timed too), as in play; 0 leaves them still.
void PhysicsStepComponents(benchmark::State& state) {
  ColliderScene scene(static_cast<int>(state.range(0)));
  const bool moving = state.range(1) != 0;
  int step = 0;
  for (auto _ : state) {
    if (moving) {
      const float wobble = std::sin(static_cast<float>(step++) * 0.1f) * 0.2f;
      for (SceneObject* object : scene.objects) object->transform().Translate({wobble, 0, 0}, RotationSpace::World);
    }
    scene.physics.AfterPhysicsStep(scene.world);
  }
}
BENCHMARK(PhysicsStepComponents)->Args({100, 0})->Args({100, 1})->Args({1000, 0})->Args({1000, 1});

}  // namespace
