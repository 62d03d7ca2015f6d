/*
 * Gives a benchmark its per-frame and timed load: one component writes a new position every frame,
 * the other sleeps in an endless sequence and counts its wake-ups. Registration must run before a
 * scene that uses these type names is loaded.
 */
#include "bench/workload/WorkloadComponents.h"

#include <cmath>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"

namespace bench {

void RegisterPointQuery();  // WorkloadPointQuery.cpp, or a no-op without the point query

void WorkloadMover::OnCreate() { centre = transform().localPosition(); }

void WorkloadMover::OnFrame() {
  const bool held = engine::Input::ButtonHeld(engine::kPrimaryButton);
  phase += speed * engine::Time::DeltaTime();
  // The reach doubles at once while the phase runs on, so the object jumps outwards along the same
  // angle: 0.5 becomes 1.
  const float reach = held ? radius * 2 : radius;
  transform().SetLocalPosition({centre.x + reach * std::cos(phase), centre.y + reach * std::sin(phase), centre.z});
}

void WorkloadWaiter::OnCreate() { StartSequence(Loop()); }

engine::Sequence WorkloadWaiter::Loop() {
  for (;;) {
    co_await engine::Wait(period);
    ++wakeUps;
  }
}

void RegisterWorkloadComponents() {
  engine::ComponentRegistry::Register<WorkloadMover>("WorkloadMover");
  engine::ComponentRegistry::Register<WorkloadWaiter>("WorkloadWaiter");
  RegisterPointQuery();
}

}  // namespace bench
