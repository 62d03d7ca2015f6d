// The kinds of asset file the content checker (level/ContentChecker) knows, each with the check
// that loads one. The modules that own a kind register it here, below the checker that runs them.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Problem.h"

namespace engine {

class AssetStore;

/// Checks one asset file (a content-relative path), appending its problems.
using AssetCheck = std::function<void(AssetStore& store, const std::string& path, std::vector<Problem>& problems)>;

class AssetKinds {
 public:
  /// Files whose name ends with `suffix` (".dialogue.json", ".png") are checked by `check`.
  static void Register(std::string suffix, AssetCheck check);
  /// Every registered kind, in the order of registration.
  static const std::vector<std::pair<std::string, AssetCheck>>& All();
};

}  // namespace engine
