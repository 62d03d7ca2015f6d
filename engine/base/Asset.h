// Asset references: a path relative to the content folder and the loaded, shared value.
// Assets are cached by path for the whole run; data assets outlive scenes.
#pragma once

#include <memory>
#include <string>

namespace engine {

template <class T>
struct Asset {
  std::string path;
  std::shared_ptr<T> value;

  T* get() const { return value.get(); }
  T* operator->() const { return value.get(); }
  T& operator*() const { return *value; }
  explicit operator bool() const { return value != nullptr; }
};

/// How an asset type is read from its file. Specialise with
///   static std::shared_ptr<T> Load(const AssetSource& source, std::vector<Problem>& problems);
/// Data assets (types with `fields`) have a JSON loader already (DataAsset.h).
template <class T, class Enable = void>
struct AssetTraits;

/// The file an asset is read from.
struct AssetSource {
  std::string path;      // as written, relative to the content folder
  std::string fullPath;  // on disk
  class AssetStore* store = nullptr;
};

/// The asset's name: its file name without extensions ("grandma" for "art/grandma.png").
std::string AssetName(const std::string& path);

}  // namespace engine
