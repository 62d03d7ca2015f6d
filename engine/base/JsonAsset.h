// Decoding JSON asset files: data assets, materials, animation clips and controllers all parse
// their text with places and decode it through one DecodeContext, so each problem is placed
// and labelled as a scene's are (`FILE:LINE:COL: Record.field: message`).
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Asset.h"
#include "engine/base/DecodeContext.h"
#include "engine/base/Problem.h"

namespace engine::detail {

/// How a JSON asset's value becomes the asset: reports its problems to the context.
using JsonAssetDecoder = std::function<void(const Json& value, DecodeContext& context)>;

/// Parses `text` (named `file` in problems) and runs `decode` on its value with a context that
/// places every problem in the file, loads assets through `store` and refuses scene
/// references. Problems are appended in the order found; a syntax error stops before `decode`.
void DecodeJsonText(std::string_view text, const std::string& file, AssetStore* store, std::vector<Problem>& problems,
                    const JsonAssetDecoder& decode);

/// As DecodeJsonText for the file of `source`, read through its store (within the size limit).
void DecodeJsonFile(const AssetSource& source, std::vector<Problem>& problems, const JsonAssetDecoder& decode);

}  // namespace engine::detail
