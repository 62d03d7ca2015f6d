/*
 * Tracks the place in the JSON being decoded and turns it into located problems. Nested Scope
 * objects lengthen one JSON pointer and one readable label, and their destructors cut both back,
 * so Report describes whatever scopes are open at that moment. References and scene names are
 * queued for later with their place and prefix already worked out.
 */
#include "engine/base/DecodeContext.h"

#include <charconv>
#include <utility>

namespace engine {
namespace {

// Appends a member name to a JSON pointer, escaped.
void AppendEscaped(std::string& pointer, std::string_view key) {
  // Going character by character keeps the '~' written for a slash from being escaped again:
  // "a/b~c" becomes "a~1b~0c".
  for (char c : key) {
    if (c == '~')
      pointer += "~0";
    else if (c == '/')
      pointer += "~1";
    else
      pointer += c;
  }
}

}  // namespace

DecodeContext::DecodeContext(std::string file, PositionLookup positions, AssetStore* assets)
    : fileName(std::move(file)), positions(std::move(positions)), assetStore(assets) {}

// Scopes open and close for every field of every object loaded: they append in place, with no
// strings made on the way.
DecodeContext::Scope::Scope(DecodeContext& context, std::string_view key, bool labelled)
    : context(context), pointerLength(context.jsonPointer.size()), labelLength(context.fieldLabel.size()) {
  context.jsonPointer += '/';
  AppendEscaped(context.jsonPointer, key);
  if (!labelled) return;
  if (!context.fieldLabel.empty()) context.fieldLabel += '.';
  context.fieldLabel += key;
}

DecodeContext::Scope::Scope(DecodeContext& context, std::size_t index)
    : context(context), pointerLength(context.jsonPointer.size()), labelLength(context.fieldLabel.size()) {
  char digits[24];
  // to_chars writes no terminating zero, so the length comes from the end pointer it returns.
  const std::string_view number(digits, std::to_chars(digits, digits + sizeof digits, index).ptr - digits);
  context.jsonPointer += '/';
  context.jsonPointer += number;
  context.fieldLabel += '[';
  context.fieldLabel += number;
  context.fieldLabel += ']';
}

DecodeContext::Scope::~Scope() {
  // Restores the lengths saved on opening, so scopes must close in the reverse order of opening.
  context.jsonPointer.resize(pointerLength);
  context.fieldLabel.resize(labelLength);
}

Problem DecodeContext::Locate(const std::string& pointer) const {
  Problem problem{fileName, 0, 0, {}};
  if (positions) {
    auto [line, column] = positions(pointer);
    problem.line = line;
    problem.column = column;
  }
  return problem;
}

std::string DecodeContext::Prefix() const {
  std::string prefix;
  // With both labels set the result reads like "Chest (@chest) › Chest.items[0]: ".
  if (!objectLabel.empty()) prefix = objectLabel + " \u203a ";
  if (!fieldLabel.empty()) prefix += fieldLabel + ": ";
  return prefix;
}

void DecodeContext::Report(std::string message) { ReportAt(jsonPointer, std::move(message)); }

void DecodeContext::ReportAtMember(std::string_view key, std::string message) {
  // The scope must stay open until Report returns, since Report reads the pointer and label it
  // extended.
  Scope member(*this, key);
  Report(std::move(message));
}

void DecodeContext::ReportAt(const std::string& pointer, std::string message, bool namingField) {
  Problem problem = Locate(pointer);
  if (namingField)
    problem.message = Prefix() + message;
  else
    problem.message = std::move(message);
  found.push_back(std::move(problem));
}

void DecodeContext::DeferReference(std::string id, std::string typeName,
                                   std::function<std::string(SceneObject&, std::string_view)> assign) {
  // Located now, because the scopes giving the place and prefix will have closed when the
  // reference is resolved.
  PendingReference reference{std::move(id), std::move(typeName), Locate(jsonPointer), std::move(assign)};
  reference.where.message = Prefix();
  pending.push_back(std::move(reference));
}

void DecodeContext::NoteSceneName(std::string name) {
  SceneNameUse use{std::move(name), Locate(jsonPointer)};
  use.where.message = Prefix();
  namedScenes.push_back(std::move(use));
}

}  // namespace engine
