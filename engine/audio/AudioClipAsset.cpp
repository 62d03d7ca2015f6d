// Audio clips as assets: the store's loader and the content checker's check for sound files.
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/base/AssetKinds.h"
#include "engine/base/AssetStore.h"

namespace engine {
namespace {

// The loader prefixes its messages with the path it was given; problems name their file apart.
std::string Reason(const std::string& error, const std::string& path) {
  const std::string prefix = path + ": ";
  return error.starts_with(prefix) ? error.substr(prefix.size()) : error;
}

}  // namespace

std::shared_ptr<AudioClip> AssetTraits<AudioClip>::Load(const AssetSource& source, std::vector<Problem>& problems) {
  // Long clips play from their file; short ones at the mixing rate whose file tells their length
  // decode when first heard; the rest (and any file with a fault) decode whole now. Clips are
  // never changed after load but for that decode; Asset<T> holds a non-const pointer by convention.
  if (auto streamed = OpenStreamedClip(source.fullPath, source.path))
    return std::const_pointer_cast<AudioClip>(streamed);
  if (auto deferred = OpenDeferredClip(source.fullPath, source.path))
    return std::const_pointer_cast<AudioClip>(deferred);
  if (source.store == nullptr) {
    AudioClipLoad load = LoadAudioClipFile(source.fullPath);
    if (!load.clip) problems.push_back({source.fullPath, 0, 0, Reason(load.error, source.fullPath)});
    return std::const_pointer_cast<AudioClip>(load.clip);
  }
  const std::string file = AssetStore::ShownPath(source.path);
  std::string bytes, problem;
  if (!source.store->ReadFile(source.path, bytes, problem)) {
    problems.push_back({file, 0, 0, problem});
    return nullptr;
  }
  const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
  AudioClipLoad load = LoadAudioClip({data, bytes.size()}, source.path);
  if (!load.clip) problems.push_back({file, 0, 0, Reason(load.error, source.path)});
  return std::const_pointer_cast<AudioClip>(load.clip);
}

void RegisterAudioClipChecks() {
  static const bool registered = [] {
    const AssetCheck check = [](AssetStore& store, const std::string& path, std::vector<Problem>& problems) {
      (void)store.Get<AudioClip>(path, &problems);
    };
    AssetKinds::Register(".wav", check);
    AssetKinds::Register(".ogg", check);
    return true;
  }();
  (void)registered;
}

}  // namespace engine
