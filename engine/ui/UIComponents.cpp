/*
 * Gives UI components their behaviour: rectangles answer where they are and whether a point hits
 * them, and buttons run their list of actions when tapped. Fonts and button actions are also
 * validated ahead of use by the CheckFields methods. A button action names its operation by text,
 * so Tap and CheckFields both look it up in the target's component type.
 */
#include "engine/ui/UIComponents.h"

#include "engine/base/AssetStore.h"
#include "engine/base/FieldChecker.h"
#include "engine/core/ComponentType.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Font.h"
#include "engine/ui/UITree.h"

namespace engine {
namespace {

// Builds the path of one action's field, such as "onTap/2/target", so that Tap and CheckFields
// name fields alike.
std::string ActionField(std::size_t index, const char* part) { return "onTap/" + std::to_string(index) + "/" + part; }

// Whether `argument` suits an operation taking `kind` ("" for none).
bool ArgumentFits(const std::string& kind, const Json& argument) {
  // "int" refuses 2.5, while "float" also takes a whole number such as 2. A kind not listed here
  // accepts any argument.
  if (kind.empty()) return argument.is_null();
  if (kind == "bool") return argument.is_boolean();
  if (kind == "int") return argument.is_number_integer();
  if (kind == "float") return argument.is_number();
  if (kind == "string") return argument.is_string();
  return true;
}

std::string OperationNames(const ComponentType& type) {
  std::string names;
  for (const OperationInfo& operation : type.operations) names += (names.empty() ? "" : ", ") + operation.name;
  return names.empty() ? "none" : names;
}

}  // namespace

Vector4 UIRect::ScreenRect() const {
  // The type needs its namespace because this method's own name hides it inside the class.
  const engine::ScreenRect placed = PlaceUIRect(*this);
  const Vector2 size = placed.Size();
  return {placed.min.x, placed.min.y, size.x, size.y};
}

bool UIRect::Contains(Vector2 screenPoint) const { return PlaceUIRect(*this).Contains(screenPoint); }

// The comparison is strict, so the element shows again at exactly `hiddenUntil`.
bool UIRect::HiddenNow() const { return Time::Now() < hiddenUntil; }

// Runs the actions in list order. One that fails is reported under its field path and skipped, and
// the rest still run. Each target is resolved just before its call, since it may have gone since
// the fields were checked.
void ButtonElement::Tap() {
  for (std::size_t i = 0; i < onTap.size(); ++i) {
    const ButtonAction& action = onTap[i];
    auto fail = [&](const char* field, const std::string& why) {
      ReportProblem(FieldChecker::Label(ActionField(i, field)), why);
    };
    Component* target = action.target.Get();
    if (!target) {
      fail("target", "the target component is gone; \"" + action.operation + "\" not called");
      continue;
    }
    const OperationInfo* operation = target->type().FindOperation(action.operation);
    if (!operation) {
      fail("operation", target->type().name + " has no operation \"" + action.operation + "\"");
      continue;
    }
    // The argument is passed on as stored; its kind is compared in CheckFields, not here.
    operation->call(*target, action.argument);
  }
}

void TextElement::CheckFields(FieldChecker& checker) const {
  AssetStore* store = checker.assets();
  // Without a store the font cannot be looked up, and the default font is exempt from the check.
  if (!store || font == kDefaultFont) return;
  std::vector<Problem> problems;
  if (!store->Get<Font>(font, &problems))
    checker.Report("font", problems.empty() ? "cannot be loaded" : problems.front().message);
}

void ButtonElement::CheckFields(FieldChecker& checker) const {
  for (std::size_t i = 0; i < onTap.size(); ++i) {
    const ButtonAction& action = onTap[i];
    const Component* target = action.target.Get();
    if (!target) continue;  // the reference itself is reported by the loader
    const ComponentType& targetType = target->type();
    const OperationInfo* operation = targetType.FindOperation(action.operation);
    // The argument is judged only once the operation is found, because the operation determines
    // the expected kind.
    if (!operation) {
      checker.Report(ActionField(i, "operation"), targetType.name + " has no operation \"" + action.operation +
                                                      "\" (its operations: " + OperationNames(targetType) + ")");
    } else if (!ArgumentFits(operation->argumentKind, action.argument)) {
      checker.Report(ActionField(i, "argument"),
                     operation->argumentKind.empty()
                         ? "\"" + action.operation + "\" takes no argument"
                         : "\"" + action.operation + "\" takes an argument of kind " + operation->argumentKind);
    }
  }
}

}  // namespace engine
