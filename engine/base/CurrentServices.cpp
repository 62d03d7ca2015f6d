/*
 * Holds the installed lookup and asks it for services by type; installing another also makes
 * remembered answers stale.
 */
#include "engine/base/CurrentServices.h"

namespace engine {
namespace {
CurrentServices::Lookup installedLookup = nullptr;
}

void CurrentServices::SetLookup(Lookup lookup) {
  installedLookup = lookup;
  Invalidate();
}

void* CurrentServices::FindType(const std::type_info& type) {
  return installedLookup ? installedLookup(type) : nullptr;
}

}  // namespace engine
