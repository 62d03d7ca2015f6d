/*
 * Turns JSON text, given directly or read through an asset store, into whatever the caller's
 * decoder builds, and gathers problems in one list. The file path leads into the text path, which
 * parses and then decodes. A failed read or parse returns before the decoder runs.
 */
#include "engine/base/JsonAsset.h"

#include "engine/base/AssetStore.h"
#include "engine/base/JsonText.h"

namespace engine::detail {

void DecodeJsonText(std::string_view text, const std::string& file, AssetStore* store, std::vector<Problem>& problems,
                    const JsonAssetDecoder& decode) {
  ParsedJson parsed = ParseJsonText(text, file);
  if (!parsed.Ok()) {
    problems.insert(problems.end(), parsed.problems.begin(), parsed.problems.end());
    return;
  }
  // The position lookup holds `parsed` by reference, so `parsed` must outlive the context.
  DecodeContext context(
      file,
      [&parsed](const std::string& pointer) {
        const SourcePosition position = parsed.PositionOf(pointer);
        return std::make_pair(position.line, position.column);
      },
      store);
  context.SetAllowsReferences(false);
  decode(parsed.value, context);
  // Appended, so problems the caller had already gathered stay in the list.
  problems.insert(problems.end(), context.problems().begin(), context.problems().end());
}

void DecodeJsonFile(const AssetSource& source, std::vector<Problem>& problems, const JsonAssetDecoder& decode) {
  if (!source.store) {
    problems.push_back({source.path, 0, 0, "no asset store to read from"});
    return;
  }
  const std::string file = AssetStore::ShownPath(source.path);
  std::string text, problem;
  if (!source.store->ReadFile(source.path, text, problem)) {
    problems.push_back({file, 0, 0, problem});
    return;
  }
  DecodeJsonText(text, file, source.store, problems, decode);
}

}  // namespace engine::detail
