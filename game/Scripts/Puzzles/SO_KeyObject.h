// Key objects: data assets (*.key.json) naming an object that a finished puzzle awards.
// Two references are the same key object only when they name the same asset file.
#pragma once

#include <string>

#include "engine/base/Asset.h"
#include "engine/base/Fields.h"
#include "engine/level/DataAsset.h"

struct KeyObject {
  std::string name;  // the asset's file name without extensions (set by the loader)
  int object_ID = 0;
  std::string object_name;

  static constexpr auto fields = engine::Fields(engine::Designer("object_ID", &KeyObject::object_ID),
                                                engine::Designer("object_name", &KeyObject::object_name));
};

/// Same key object: both name the same loaded asset (identity, not contents).
inline bool SameKeyObject(const engine::Asset<KeyObject>& a, const engine::Asset<KeyObject>& b) {
  return a.value != nullptr && a.value == b.value;
}
