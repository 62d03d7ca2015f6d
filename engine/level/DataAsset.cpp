/*
 * Fills a record from a JSON file by its field table; a root that is not an object is one problem
 * and decodes no field.
 */
#include "engine/level/DataAsset.h"

#include "engine/base/JsonAsset.h"

namespace engine::detail {

void DecodeDataAsset(const AssetSource& source, void* record, const std::vector<FieldInfo>& fields,
                     std::vector<Problem>& problems) {
  DecodeJsonFile(source, problems, [&](const Json& value, DecodeContext& context) {
    if (!value.is_object())
      context.Report("a data asset is an object with fields");
    else
      DecodeRecordFields(value, record, fields, context);
  });
}

}  // namespace engine::detail
