// Stands in for WorkloadPointQuery.cpp while the engine's physics has no point query:
// scenes naming WorkloadPointQuery are then rejected as naming an unknown component type.
namespace bench {
void RegisterPointQuery() {}
}  // namespace bench
