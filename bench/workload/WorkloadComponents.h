// Components of the whole-process workload (game-bench only): sprite objects that read the
// primary button and move every frame, objects looping on timed waits, and a point query per
// physics step.
#pragma once

#include "engine/base/Fields.h"
#include "engine/core/Component.h"
#include "engine/space/Math.h"

namespace bench {

/// Moves its object on a small circle each frame; the radius doubles while "Fire1" is held.
class WorkloadMover : public engine::Component {
 public:
  float radius = 0.5f;  // world units
  float speed = 1;      // radians per second
  float phase = 0;      // radians
  static constexpr auto fields = engine::Fields(engine::Designer("radius", &WorkloadMover::radius),
                                                engine::Designer("speed", &WorkloadMover::speed),
                                                engine::Designer("phase", &WorkloadMover::phase));
  void OnCreate() override;
  void OnFrame() override;

 private:
  engine::Vector3 centre{0, 0, 0};
};

/// Loops forever on Wait(period), counting the wake-ups.
class WorkloadWaiter : public engine::Component {
 public:
  float period = 0.1f;  // seconds
  int wakeUps = 0;
  static constexpr auto fields = engine::Fields(engine::Designer("period", &WorkloadWaiter::period, engine::AtLeast(0)),
                                                engine::Runtime("wakeUps", &WorkloadWaiter::wakeUps));
  void OnCreate() override;

 private:
  engine::Sequence Loop();
};

/// Registers the workload's components (and the point query when the physics has it).
void RegisterWorkloadComponents();

}  // namespace bench
