// The JSON value type, declared only: for headers that pass values by reference or declare
// functions that return them. Files that build, read or copy values include base/Json.h.
#pragma once

#include <nlohmann/json_fwd.hpp>

namespace engine {
using Json = nlohmann::ordered_json;
}
