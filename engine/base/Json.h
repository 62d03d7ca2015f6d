// The JSON value type used by level files, assets and the state dump. Object keys keep their
// file order (a scene's objects and components are in file order).
#pragma once

#include <nlohmann/json.hpp>

#include "engine/base/JsonFwd.h"
