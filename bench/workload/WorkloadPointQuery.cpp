// The workload's point query: one Physics::OverlapPoint per physics step at a point that
// sweeps the polygon areas. Built only when the engine's physics answers point queries.
#include "engine/base/Fields.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"

namespace bench {

class WorkloadPointQuery : public engine::Component {
 public:
  float width = 10;  // world units swept along x
  int hits = 0;
  static constexpr auto fields = engine::Fields(engine::Designer("width", &WorkloadPointQuery::width),
                                                engine::Runtime("hits", &WorkloadPointQuery::hits));
  void OnPhysicsStep() override {
    x = x + 0.37f > width ? 0 : x + 0.37f;
    if (engine::Physics::OverlapPoint({x, 0.5f})) ++hits;
  }

 private:
  float x = 0;
};

void RegisterPointQuery() { engine::ComponentRegistry::Register<WorkloadPointQuery>("WorkloadPointQuery"); }

}  // namespace bench
