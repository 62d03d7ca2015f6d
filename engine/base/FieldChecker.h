// Checks of a component's fields that the declarations alone cannot express (an index
// within a list, a list that must not be empty when another flag is on). A component class
// opts in with
//   void CheckFields(engine::FieldChecker& checker) const;
// which the loader (and so --check) calls once every reference is resolved.
#pragma once

#include <string>
#include <string_view>

namespace engine {

class AssetStore;
class DecodeContext;

class FieldChecker {
 public:
  FieldChecker(DecodeContext& context, std::string componentPointer, std::string label)
      : context(context), componentPointer(std::move(componentPointer)), label(std::move(label)) {}

  /// Reports a problem at `field` of the component being checked; `field` is a name or a
  /// path into it ("onTap/0/operation", named in the message as "onTap[0].operation").
  void Report(std::string_view field, const std::string& message);
  /// The message form of a field path: "onTap/0/operation" is "onTap[0].operation".
  static std::string Label(std::string_view field);
  /// The store the scene loads its assets from (nullptr when the loader was given none).
  AssetStore* assets() const;

 private:
  DecodeContext& context;
  std::string componentPointer;
  std::string label;
};

}  // namespace engine
