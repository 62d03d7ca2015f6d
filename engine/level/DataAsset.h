// Data assets: records with declared fields, read from JSON files (*.dialogue.json,
// *.key.json). A data asset's name is its file name without extensions. Data assets may name
// other assets but not scene objects.
#pragma once

#include "engine/base/AssetStore.h"
#include "engine/base/FieldCodec.h"
#include "engine/base/Fields.h"
#include "engine/base/JsonText.h"

namespace engine {

namespace detail {
/// Parses the file and decodes `record`'s fields; problems are located in the file.
void DecodeDataAsset(const AssetSource& source, void* record, const std::vector<FieldInfo>& fields,
                     std::vector<Problem>& problems);
}  // namespace detail

template <class T>
    struct AssetTraits < T,
    std::enable_if_t < requires {
  T::fields;
} && !std::is_base_of_v < Tracked,
    T >>> {static std::shared_ptr<T> Load(const AssetSource& source,
                                          std::vector<Problem>& problems){auto asset = std::make_shared<T>();
const std::size_t before = problems.size();
detail::DecodeDataAsset(source, asset.get(), detail::RecordFields<T>(), problems);
if (problems.size() != before) return nullptr;
if constexpr (requires { asset->name = std::string(); }) asset->name = AssetName(source.path);
return asset;
}  // namespace engine
}
;

}  // namespace engine
