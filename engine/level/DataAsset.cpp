#include "engine/level/DataAsset.h"

namespace engine::detail {

void DecodeDataAsset(const AssetSource& source, void* record, const std::vector<FieldInfo>& fields,
                     std::vector<Problem>& problems) {
  std::string text, problem;
  if (!source.store->ReadFile(source.path, text, problem)) {
    problems.push_back({AssetStore::ShownPath(source.path), 0, 0, problem});
    return;
  }
  const std::string file = AssetStore::ShownPath(source.path);
  ParsedJson parsed = ParseJsonText(text, file);
  if (!parsed.Ok()) {
    problems.insert(problems.end(), parsed.problems.begin(), parsed.problems.end());
    return;
  }
  DecodeContext context(
      file,
      [&parsed](const std::string& pointer) {
        const SourcePosition position = parsed.PositionOf(pointer);
        return std::make_pair(position.line, position.column);
      },
      source.store);
  context.SetAllowsReferences(false);
  if (!parsed.value.is_object())
    context.Report("a data asset is an object with fields");
  else
    DecodeRecordFields(parsed.value, record, fields, context);
  problems.insert(problems.end(), context.problems().begin(), context.problems().end());
}

}  // namespace engine::detail
