// Data assets: records with declared fields, read from JSON files (*.dialogue.json,
// *.key.json). A data asset's name is its file name without extensions. Data assets may name
// other assets but not scene objects.
//
// Every JSON asset (data assets, materials, animation clips and controllers) decodes through
// DecodeJsonText: one parse with places, one DecodeContext, so each problem reads
// `FILE:LINE:COL: Record.field: message` as a scene's do.
#pragma once

#include <functional>
#include <string_view>

#include "engine/level/AssetStore.h"
#include "engine/level/Fields.h"
#include "engine/level/JsonText.h"

namespace engine {

namespace detail {
/// How a JSON asset's value becomes the asset: reports its problems to the context.
using JsonAssetDecoder = std::function<void(const Json& value, DecodeContext& context)>;

/// Parses `text` (named `file` in problems) and runs `decode` on its value with a context that
/// places every problem in the file, loads assets through `store` and refuses scene
/// references. Problems are appended in the order found; a syntax error stops before `decode`.
void DecodeJsonText(std::string_view text, const std::string& file, AssetStore* store, std::vector<Problem>& problems,
                    const JsonAssetDecoder& decode);
/// As DecodeJsonText for the file of `source`, read through its store (within the size limit).
void DecodeJsonFile(const AssetSource& source, std::vector<Problem>& problems, const JsonAssetDecoder& decode);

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
