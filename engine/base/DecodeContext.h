// What field decoding needs while a level file or data asset is read: where it is in the
// file (for located problems), a place to defer scene references until every object exists,
// and the asset store.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/JsonFwd.h"
#include "engine/base/Problem.h"

namespace engine {

class SceneObject;
class AssetStore;

/// Line and column (1-based) of the value at a JSON pointer; {0, 0} when unknown.
using PositionLookup = std::function<std::pair<int, int>(const std::string& pointer)>;

/// A reference written as "@id" or "@id:Type", resolved once every object exists.
struct PendingReference {
  std::string id;
  std::string typeName;
  Problem where;  // file, position and the "Object › Type.field" prefix; message unset
  /// Points the field at `target`; returns a problem message, or "" when it fits.
  std::function<std::string(SceneObject& target, std::string_view typeName)> assign;
};

/// A field that names a scene to load: the name, and the place and prefix for a problem.
struct SceneNameUse {
  std::string name;
  Problem where;  // file, position and the "Object › Type.field: " prefix; message otherwise unset
};

class DecodeContext {
 public:
  DecodeContext(std::string file, PositionLookup positions, AssetStore* assets);

  /// Reports a problem at the value being decoded, naming object and field.
  void Report(std::string message);
  /// Reports a problem at a given JSON pointer of the file (the message as it is when not
  /// `namingField`).
  void ReportAt(const std::string& pointer, std::string message, bool namingField = true);
  /// Reports a problem at member `key` of the value being decoded.
  void ReportAtMember(std::string_view key, std::string message);

  /// Enters a member or an element of the value being decoded (for positions and labels).
  class Scope {
   public:
    Scope(DecodeContext& context, std::string_view key, bool labelled = true);
    Scope(DecodeContext& context, std::size_t index);
    ~Scope();
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

   private:
    DecodeContext& context;
    std::size_t pointerLength, labelLength;
  };

  /// Names what is being decoded: "Chest (@chest)" and "Chest".
  void SetObjectLabel(std::string label) { objectLabel = std::move(label); }
  void SetTypeLabel(std::string label) { fieldLabel = std::move(label); }

  void DeferReference(std::string id, std::string typeName,
                      std::function<std::string(SceneObject&, std::string_view)> assign);
  /// Notes that the value being decoded names a scene; whoever can list the scenes checks it.
  void NoteSceneName(std::string name);
  std::vector<SceneNameUse>& sceneNames() { return namedScenes; }

  bool AllowsReferences() const { return allowReferences; }
  void SetAllowsReferences(bool allowed) { allowReferences = allowed; }

  AssetStore* assets() const { return assetStore; }
  const std::string& file() const { return fileName; }
  const std::string& pointer() const { return jsonPointer; }

  std::vector<Problem>& problems() { return found; }
  std::vector<PendingReference>& references() { return pending; }

 private:
  Problem Locate(const std::string& pointer) const;
  std::string Prefix() const;

  std::string fileName;
  PositionLookup positions;
  AssetStore* assetStore;
  std::string jsonPointer;
  std::string objectLabel;
  std::string fieldLabel;
  bool allowReferences = true;
  std::vector<Problem> found;
  std::vector<PendingReference> pending;
  std::vector<SceneNameUse> namedScenes;
};

/// What the state dump and other encoders need: nothing yet but a place to grow.
class EncodeContext {};

}  // namespace engine
