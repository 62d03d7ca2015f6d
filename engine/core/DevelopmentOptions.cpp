/*
 * Holds one process-wide flag, off until set, behind a getter and setter.
 */
#include "engine/core/DevelopmentOptions.h"

namespace engine {
namespace {
bool shortcutsEnabled = false;
}  // namespace

bool DevelopmentShortcutsEnabled() { return shortcutsEnabled; }

void SetDevelopmentShortcutsEnabled(bool enabled) { shortcutsEnabled = enabled; }

}  // namespace engine
