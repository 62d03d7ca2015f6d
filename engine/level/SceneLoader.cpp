/*
 * Builds a Scene from JSON text in three passes: read the objects and their components, resolve
 * the references between objects by id, then run the components' own checks. References wait for
 * the second pass because an object may name one that comes later in the file. The passes report
 * into one shared DecodeContext, whose problems are finally put in file order, and a scene is
 * handed over only when there are none. Loading by name adds the reading of the file and a test
 * that the scenes it names can be found.
 */
#include "engine/level/SceneLoader.h"

#include <algorithm>
#include <climits>
#include <set>
#include <unordered_map>

#include "engine/base/AssetStore.h"
#include "engine/base/DecodeContext.h"
#include "engine/base/FieldChecker.h"
#include "engine/base/FieldCodec.h"
#include "engine/base/JsonText.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Layers.h"

namespace engine {
namespace {

const std::set<std::string, std::less<>> kObjectKeys = {"name",     "id",       "tag",   "layer",      "active",
                                                        "position", "rotation", "scale", "components", "children"};

// Call ReadScene, ResolveReferences and RunChecks in that order: the second needs the ids gathered
// by the first, and the third needs the flags set by the second. The context and the scene are
// held by reference and must outlive the reader.
class SceneReader {
 public:
  SceneReader(DecodeContext& context, Scene& scene) : context(context), scene(scene) {}

  void ReadScene(const Json& root) {
    if (!root.is_object()) return context.Report("a scene file is an object with \"objects\"");
    for (const auto& [key, value] : root.items())
      if (key != "objects") {
        // The scope adds the key to the context's pointer while it lives, so the problem is placed
        // at that key.
        DecodeContext::Scope scope(context, key);
        context.Report("unknown key \"" + key + "\" (a scene holds \"objects\")");
      }
    if (!root.contains("objects")) return context.Report("missing \"objects\"");
    DecodeContext::Scope scope(context, "objects", false);
    ReadObjects(root["objects"], nullptr);
  }

  void ResolveReferences() {
    auto& references = context.references();
    // One flag for each deferred reference, under the same index, so that RunChecks can look up a
    // component's own range.
    referenceFailed.assign(references.size(), false);
    for (std::size_t i = 0; i < references.size(); ++i) {
      PendingReference& reference = references[i];
      auto found = ids.find(reference.id);
      // The stored problem already has the place; only the reason is appended to its message.
      Problem problem = reference.where;
      if (found == ids.end()) {
        problem.message += "unresolved reference \"@" + reference.id + "\"";
      } else if (std::string message = reference.assign(*found->second, reference.typeName); !message.empty()) {
        // An empty text from assign means the reference was set; any other text is the reason it
        // was refused.
        problem.message += message;
      } else {
        continue;
      }
      context.problems().push_back(problem);
      referenceFailed[i] = true;
    }
  }

 private:
  void ReadObjects(const Json& list, SceneObject* parent) {
    if (!list.is_array()) return context.Report("expected a list of objects");
    for (std::size_t i = 0; i < list.size(); ++i) {
      DecodeContext::Scope scope(context, i);
      ReadObject(list[i], parent);
    }
  }

  void ReadObject(const Json& entry, SceneObject* parent) {
    // Clears the labels left by the object read before, so that a problem found before this one's
    // name is known is not put down to it.
    context.SetObjectLabel("");
    context.SetTypeLabel("");
    if (!entry.is_object()) return context.Report("expected an object");
    std::string name;
    if (!entry.contains("name") || !entry["name"].is_string()) {
      context.Report("an object needs a \"name\" string");
    } else {
      name = entry["name"].get<std::string>();
    }
    // The object is created even when its name is missing, so that problems in its components and
    // children are found in the same run.
    SceneObject& object = scene.CreateObject(name, parent);
    ReadIdentity(entry, object);
    const std::string label = object.Label();
    context.SetObjectLabel(label);
    ReadPlacement(entry, object);
    if (entry.contains("components")) {
      DecodeContext::Scope scope(context, "components", false);
      ReadComponents(entry["components"], object, label);
    }
    if (entry.contains("children")) {
      DecodeContext::Scope scope(context, "children", false);
      ReadObjects(entry["children"], &object);
    }
  }

  void ReadIdentity(const Json& entry, SceneObject& object) {
    // The bare name labels problems with the id itself; the full label is set again below, once
    // the id is settled.
    context.SetObjectLabel(object.name);
    if (entry.contains("id")) {
      DecodeContext::Scope scope(context, "id");
      std::string id;
      if (FieldCodec<std::string>::Decode(entry["id"], id, context)) {
        if (id.empty() || id.find(':') != std::string::npos || id.find('@') != std::string::npos)
          context.Report("an id is a non-empty name without \"@\" or \":\"");
        else if (!ids.emplace(id, &object).second)
          context.Report("duplicate id \"" + id + "\"");
        else
          object.id = id;
      }
    }
    context.SetObjectLabel(object.Label());
    for (const auto& [key, value] : entry.items()) {
      if (kObjectKeys.contains(key)) continue;
      DecodeContext::Scope scope(context, key);
      context.Report("unknown key \"" + key + "\"");
    }
    if (entry.contains("tag")) {
      DecodeContext::Scope scope(context, "tag");
      std::string tag;
      if (FieldCodec<std::string>::Decode(entry["tag"], tag, context)) object.tag = std::move(tag);
    }
    if (entry.contains("layer")) ReadLayer(entry["layer"], object);
    if (entry.contains("active")) {
      DecodeContext::Scope scope(context, "active");
      bool active = true;
      if (FieldCodec<bool>::Decode(entry["active"], active, context)) object.InitializeActive(active);
    }
  }

  void ReadLayer(const Json& value, SceneObject& object) {
    DecodeContext::Scope scope(context, "layer");
    if (value.is_number_integer()) {
      // Read as long long so that a large number fails the range test instead of being cut to fit
      // an int: 4294967299 would shrink to 3 in 32 bits.
      const auto layer = value.get<long long>();
      if (layer >= 0 && layer < Layers::kCount) return void(object.layer = static_cast<int>(layer));
    } else if (value.is_string()) {
      // Names are looked up in Layers, so those of the layer file must be set before a scene that
      // uses them is read.
      const int layer = Layers::Index(value.get<std::string>());
      if (layer >= 0) return void(object.layer = layer);
      return context.Report("unknown layer \"" + value.get<std::string>() + "\" (see layers.json)");
    }
    // Reached by an integer out of range, such as 32, and by values that are neither integer nor
    // text, such as 1.5.
    context.Report("expected a layer name or a number from 0 to 31");
  }

  // Each part is set only when its key is present and decodes; otherwise the transform keeps what
  // it had.
  void ReadPlacement(const Json& entry, SceneObject& object) {
    Transform& transform = object.transform();
    Vector3 vector;
    Quaternion rotation;
    if (entry.contains("position")) {
      DecodeContext::Scope scope(context, "position");
      if (FieldCodec<Vector3>::Decode(entry["position"], vector, context)) transform.SetLocalPosition(vector);
    }
    if (entry.contains("rotation")) {
      DecodeContext::Scope scope(context, "rotation");
      if (FieldCodec<Quaternion>::Decode(entry["rotation"], rotation, context)) transform.SetLocalRotation(rotation);
    }
    if (entry.contains("scale")) {
      DecodeContext::Scope scope(context, "scale");
      if (FieldCodec<Vector3>::Decode(entry["scale"], vector, context)) transform.SetLocalScale(vector);
    }
  }

  void ReadComponents(const Json& list, SceneObject& object, const std::string& label) {
    if (!list.is_array()) return context.Report("expected a list of components");
    for (std::size_t i = 0; i < list.size(); ++i) {
      DecodeContext::Scope scope(context, i);
      context.SetObjectLabel(label);
      context.SetTypeLabel("");
      ReadComponent(list[i], object);
    }
  }

  // Creates the component, decodes its fields and attaches it even when some failed, since
  // LoadSceneText drops the whole scene on any problem. An entry with no usable type is reported
  // and creates nothing.
  void ReadComponent(const Json& entry, SceneObject& object) {
    if (!entry.is_object() || !entry.contains("type") || !entry["type"].is_string())
      return context.Report("a component needs a \"type\" string");
    const std::string typeName = entry["type"].get<std::string>();
    const ComponentType* type = ComponentRegistry::Find(typeName);
    if (!type) {
      DecodeContext::Scope scope(context, "type", false);
      return context.Report("unknown component type \"" + typeName + "\"");
    }
    std::unique_ptr<Component> component = type->create();
    context.SetTypeLabel(typeName);
    // Both counts are taken before any field is decoded; what is added after them belongs to this
    // component.
    const std::size_t problemsBefore = context.problems().size();
    const std::size_t referencesBefore = context.references().size();
    for (const auto& [key, value] : entry.items()) {
      if (key == "type") continue;
      DecodeContext::Scope scope(context, key);
      if (key == "enabled") {
        bool enabled = true;
        if (FieldCodec<bool>::Decode(value, enabled, context)) component->SetEnabled(enabled);
        continue;
      }
      const FieldInfo* field = type->FindField(key);
      if (!field) {
        context.Report("unknown field \"" + key + "\" for " + typeName);
        continue;
      }
      // A null in a required field counts as missing. A type name starting with "@" only changes
      // the wording.
      if (field->role == FieldRole::Required && value.is_null()) {
        context.Report(field->typeName.starts_with("@") ? "missing required reference" : "missing required field");
        continue;
      }
      field->decode(component.get(), value, context);
    }
    // Looks for required fields that are absent altogether; one present as null was reported in
    // the loop above and is not reported twice.
    for (const FieldInfo& field : type->fields) {
      if (field.role != FieldRole::Required || entry.contains(field.name)) continue;
      DecodeContext::Scope scope(context, field.name);
      context.Report(field.typeName.starts_with("@") ? "missing required reference" : "missing required field");
    }
    // Must come before the component is moved away below. If 4 references were deferred earlier
    // and this component added 2, its range is [4, 6).
    if (type->check)
      checks.push_back({component.get(), context.pointer(), object.Label() + " \u203a " + typeName,
                        context.problems().size() > problemsBefore, referencesBefore, context.references().size()});
    object.AttachLoaded(std::move(component), *type);
  }

 public:
  /// Runs the components' own checks, once references are resolved: those of every component
  /// whose own fields read without a problem (so that a check sees the values it was written for).
  void RunChecks() {
    for (const PendingCheck& check : checks) {
      if (check.fieldsFailed) continue;
      const auto failed = referenceFailed.begin();
      // One failed reference in the range skips the check; a component that deferred none has an
      // empty range and passes.
      if (std::any_of(failed + static_cast<std::ptrdiff_t>(check.referencesBegin),
                      failed + static_cast<std::ptrdiff_t>(check.referencesEnd), [](bool f) { return f; }))
        continue;
      // The scopes of the reading have closed by now, so the checker gets the pointer and label
      // saved with the check.
      FieldChecker checker(context, check.pointer, check.label);
      check.component->type().check(*check.component, checker);
    }
  }

 private:
  struct PendingCheck {
    // Not owned: the object holds the component once it is attached, so the scene must live until
    // the checks have run.
    const Component* component;
    std::string pointer;
    std::string label;
    bool fieldsFailed;
    // The component's deferred references: [referencesBegin, referencesEnd) of the context's.
    std::size_t referencesBegin, referencesEnd;
  };
  std::vector<PendingCheck> checks;
  std::vector<bool> referenceFailed;  // by deferred reference

  DecodeContext& context;
  Scene& scene;
  // Filled while objects are read, and complete only when the whole tree has been.
  std::unordered_map<std::string, SceneObject*> ids;
};

/// Puts the scene file's problems in file order (references are resolved, and checks run,
/// after the reading). A problem of another file (an asset the scene names) stays just before
/// the scene's next problem, the field that names the asset.
void SortByPlace(std::vector<Problem>& problems, const std::string& sceneFile) {
  std::vector<std::pair<std::pair<int, int>, Problem>> keyed;
  // Problems of other files that come after the scene's last one keep this key and sort to the
  // end.
  std::pair<int, int> next{INT_MAX, INT_MAX};
  // Walks backwards so that a foreign problem takes the key of the scene problem after it. Given
  // scene 9:1, asset 3:2, scene 5:4, the asset gets (5, 4), and the sorted order is asset, 5:4,
  // 9:1.
  for (auto it = problems.rbegin(); it != problems.rend(); ++it) {
    if (it->file == sceneFile) next = {it->line, it->column};
    keyed.emplace_back(next, std::move(*it));
  }
  // Restores the original order first, because the stable sort keeps equal keys as they stand: the
  // asset's problem must stay ahead of the field that names it.
  std::reverse(keyed.begin(), keyed.end());
  std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  problems.clear();
  for (auto& [key, problem] : keyed) problems.push_back(std::move(problem));
}

}  // namespace

// "chapter/Level2" gives "scenes/chapter/Level2.scene.json".
std::string ScenePath(const std::string& sceneName) { return "scenes/" + sceneName + ".scene.json"; }

SceneLoadResult LoadSceneText(std::string_view text, const std::string& fileName, const std::string& sceneName,
                              AssetStore* assets) {
  SceneLoadResult result;
  ParsedJson parsed = ParseJsonText(text, fileName);
  // Text that does not parse has no tree to read, so its problems are returned alone.
  if (!parsed.Ok()) {
    result.problems = std::move(parsed.problems);
    return result;
  }
  auto scene = std::make_unique<Scene>(sceneName);
  DecodeContext context(
      fileName,
      [&parsed](const std::string& pointer) {
        // Turns a JSON pointer into line and column; `parsed` is captured by reference and must
        // live as long as the context.
        const SourcePosition position = parsed.PositionOf(pointer);
        return std::make_pair(position.line, position.column);
      },
      assets);
  SceneReader reader(context, *scene);
  reader.ReadScene(parsed.value);
  reader.ResolveReferences();
  reader.RunChecks();
  result.problems = std::move(context.problems());
  result.sceneNames = std::move(context.sceneNames());
  SortByPlace(result.problems, fileName);
  if (result.problems.empty()) result.scene = std::move(scene);
  return result;
}

SceneLoadResult LoadSceneByName(AssetStore& assets, const std::string& sceneName) {
  const std::string path = ScenePath(sceneName);
  std::string text, problem;
  if (!assets.ReadFile(path, text, problem, limits::kSceneFileBytes, "a scene file")) {
    SceneLoadResult result;
    result.problems.push_back({AssetStore::ShownPath(path), 0, 0, problem});
    return result;
  }
  const std::string fileName = AssetStore::ShownPath(path);
  SceneLoadResult result = LoadSceneText(text, fileName, sceneName, &assets);
  // A scene that would end in a load that fails is not started either.
  const std::size_t before = result.problems.size();
  // The named scenes are only resolved to a path, not loaded here, so two scenes that name each
  // other cause no endless loading.
  for (const SceneNameUse& use : result.sceneNames) {
    const std::string named = ScenePath(use.name);
    std::string unresolved;
    if (!assets.Resolve(named, unresolved).empty()) continue;
    Problem missing = use.where;
    missing.message += "no scene \"" + use.name + "\": " + AssetStore::ShownPath(named) + " does not exist";
    result.problems.push_back(std::move(missing));
  }
  // The new problems were added at the end, so the list is sorted again, and the scene that had
  // loaded is dropped.
  if (result.problems.size() != before) {
    result.scene.reset();
    SortByPlace(result.problems, fileName);
  }
  return result;
}

}  // namespace engine
