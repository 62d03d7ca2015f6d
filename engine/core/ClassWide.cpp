#include "engine/core/ClassWide.h"

#include <vector>

namespace engine {
namespace {
// A function-local list: class-wide values in other translation units register during static
// initialisation, in an order the language leaves open.
std::vector<std::function<void()>>& Resets() {
  static std::vector<std::function<void()>> resets;
  return resets;
}
}  // namespace

void classwide::RegisterReset(std::function<void()> reset) { Resets().push_back(std::move(reset)); }

void ResetClassWideValues() {
  for (const auto& reset : Resets()) reset();
}

}  // namespace engine
