/*
 * Keeps the registered kinds in a function-local static, built on first use, so modules may
 * register during static initialisation in any order.
 */
#include "engine/base/AssetKinds.h"

namespace engine {
namespace {

std::vector<std::pair<std::string, AssetCheck>>& Kinds() {
  static std::vector<std::pair<std::string, AssetCheck>> kinds;
  return kinds;
}

}  // namespace

void AssetKinds::Register(std::string suffix, AssetCheck check) {
  Kinds().emplace_back(std::move(suffix), std::move(check));
}

const std::vector<std::pair<std::string, AssetCheck>>& AssetKinds::All() { return Kinds(); }

}  // namespace engine
