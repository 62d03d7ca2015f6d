// The content checker (--check): loads every scene and every asset under the content folder
// and collects every problem. Asset files are checked by the kinds registered in
// base/AssetKinds.h.
#pragma once

#include <vector>

#include "engine/base/Problem.h"

namespace engine {

class AssetStore;

class ContentChecker {
 public:
  /// Every problem of every scene and asset under the store's content folder.
  static std::vector<Problem> CheckAll(AssetStore& store);
};

}  // namespace engine
