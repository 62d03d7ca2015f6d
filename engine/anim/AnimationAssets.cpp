/*
 * Loads clips and controllers from JSON and checks them for the content checker. A load yields an
 * asset only if decoding gave a value and added no problem. A controller pulls its clips through
 * the store while it decodes, so a problem reported for a clip also fails the controller. The
 * checks run these same loads and keep only the problems.
 */
#include "engine/anim/AnimationAssets.h"

#include <optional>

#include "engine/anim/Clip.h"
#include "engine/anim/Controller.h"
#include "engine/base/AssetKinds.h"
#include "engine/base/AssetStore.h"
#include "engine/base/JsonAsset.h"

namespace engine {

std::shared_ptr<Clip> AssetTraits<Clip>::Load(const AssetSource& source, std::vector<Problem>& problems) {
  std::optional<Clip> clip;
  // The caller's list may already hold problems, so success is judged by growth: 2 before and 2
  // after is a clean load, 3 after is a failed one.
  const std::size_t before = problems.size();
  detail::DecodeJsonFile(source, problems,
                         [&](const Json& value, DecodeContext& context) { clip = DecodeClip(value, context); });
  if (!clip || problems.size() != before) return nullptr;
  return std::make_shared<Clip>(std::move(*clip));
}

std::shared_ptr<ControllerAsset> AssetTraits<ControllerAsset>::Load(const AssetSource& source,
                                                                    std::vector<Problem>& problems) {
  std::optional<ControllerAsset> controller;
  // Clip problems are gathered apart and appended after decoding, so they follow the controller's
  // own in the list.
  std::vector<Problem> clipProblems;
  const std::size_t before = problems.size();
  detail::DecodeJsonFile(source, problems, [&](const Json& value, DecodeContext& context) {
    controller = DecodeController(value, context);
    if (!controller) return;
    // Clips go through the store, which keeps their paths inside content/ and shares them.
    AttachClips(
        *controller,
        [&](const std::string& clipPath) -> std::shared_ptr<const Clip> {
          return source.store->Get<Clip>(clipPath, &clipProblems);
        },
        context);
  });
  // Must come before the size test below, or a controller with a broken clip would be returned as
  // good.
  problems.insert(problems.end(), clipProblems.begin(), clipProblems.end());
  if (!controller || problems.size() != before) return nullptr;
  return std::make_shared<ControllerAsset>(std::move(*controller));
}

namespace {

void CheckClip(AssetStore& store, const std::string& path, std::vector<Problem>& problems) {
  store.Get<Clip>(path, &problems);
}

// A controller's broken clip is reported where the clip itself is checked; here only the
// controller's own lines and the clips that cannot be read at all.
void CheckController(AssetStore& store, const std::string& path, std::vector<Problem>& problems) {
  std::vector<Problem> found;
  store.Get<ControllerAsset>(path, &found);
  const std::string file = AssetStore::ShownPath(path);
  for (Problem& problem : found)
    if (problem.line == 0 || problem.file == file) problems.push_back(std::move(problem));
}

}  // namespace

void RegisterAnimationAssetChecks() {
  static bool registered = false;
  if (registered) return;
  registered = true;
  AssetKinds::Register(".clip.json", CheckClip);
  AssetKinds::Register(".controller.json", CheckController);
}

}  // namespace engine
