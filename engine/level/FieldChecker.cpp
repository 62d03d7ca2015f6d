/*
 * Reports a component check's message at the named field's JSON pointer, prefixed with label and
 * field.
 */
#include "engine/level/FieldChecker.h"

#include "engine/level/DecodeContext.h"

namespace engine {

void FieldChecker::Report(std::string_view field, const std::string& message) {
  context.ReportAt(componentPointer + "/" + std::string(field), label + "." + std::string(field) + ": " + message, false);
}

}  // namespace engine
