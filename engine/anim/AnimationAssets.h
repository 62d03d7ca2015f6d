// Loading animation clips and controllers from content files: the parsers' "json.path: message"
// problems become located `file:line:col` problems, and the content checker learns both kinds.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/base/JsonText.h"
#include "engine/base/Problem.h"

namespace engine {

/// The JSON pointer of a parser path: `states[2].clip` is "/states/2/clip", "(top)" is "".
std::string AssetPathToJsonPointer(std::string_view path);

/// Places one parser problem ("json.path: message") in `parsed`'s file: at the key for an
/// unknown key, at the value otherwise (or the nearest enclosing value when it is missing).
Problem LocateAssetProblem(const ParsedJson& parsed, const std::string& problem);

/// Registers the checks of `*.clip.json` and `*.controller.json` with the content checker
/// (once, however often it is called).
void RegisterAnimationAssetChecks();

}  // namespace engine
