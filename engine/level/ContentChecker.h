// The content checker (--check): loads every scene and every asset under the content folder
// and collects every problem.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/level/Problem.h"

namespace engine {

class AssetStore;

/// Checks one asset file (a content-relative path), appending its problems.
using AssetCheck = std::function<void(AssetStore& store, const std::string& path, std::vector<Problem>& problems)>;

class ContentChecker {
 public:
  /// Files whose name ends with `suffix` (".dialogue.json", ".png") are checked by `check`.
  static void RegisterAssetKind(std::string suffix, AssetCheck check);
  /// Every problem of every scene and asset under the store's content folder.
  static std::vector<Problem> CheckAll(AssetStore& store);
};

}  // namespace engine
