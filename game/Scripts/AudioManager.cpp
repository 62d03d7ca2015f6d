#include "game/Scripts/AudioManager.h"

#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/base/FieldChecker.h"
#include "game/Scripts/LayeredMusicController.h"
#include "game/Scripts/MusicController.h"

namespace {

void ReportError(const engine::Component& holder, std::string_view what) {
  engine::Log::Error(holder.object().Label() + " › " + holder.type().name + "." + std::string(what));
}

}  // namespace

void AudioManager::CheckFields(engine::FieldChecker& checker) const {
  if (sfxSourceTemplate && !sfxSourceTemplate->GetComponent<engine::AudioSource>())
    checker.Report("sfxSourceTemplate", "the template object has no AudioSource; add one to it");
}

void AudioManager::OnFirstFrame() {
  freeAudioSources.clear();
  for (int i = 0; i < initialPoolSize; ++i) {
    engine::AudioSource* source = AddPooledSource();
    if (!source) return;
    freeAudioSources.emplace_back(source);
  }
}

// A copy of the template under the manager's object, numbered so that the state dump tells the
// copies apart; active even when the template itself is kept inactive in the scene so that it
// never plays on its own.
engine::AudioSource* AudioManager::AddPooledSource() {
  engine::SceneObject* original = sfxSourceTemplate.Get();
  if (!original) {
    ReportError(*this, "sfxSourceTemplate: reference is empty");
    return nullptr;
  }
  if (!original->GetComponent<engine::AudioSource>()) {
    ReportError(*this, "sfxSourceTemplate: the template object has no AudioSource");
    return nullptr;
  }
  engine::SceneObject& copy = object().scene().Clone(*original, &object());
  copy.name = original->name + " " + std::to_string(++pooledCount);
  copy.SetActive(true);
  return copy.GetComponent<engine::AudioSource>();
}

engine::AudioSource* AudioManager::GetFreeAudioSource() {
  std::erase_if(freeAudioSources, [](const engine::Ref<engine::AudioSource>& source) { return !source; });
  if (freeAudioSources.empty()) {
    engine::AudioSource* source = AddPooledSource();
    if (!source) return nullptr;
    freeAudioSources.emplace_back(source);
  }
  return freeAudioSources.front().Get();
}

void AudioManager::PlaySFX(const Clip& clip) {
  if (!clip.value) return ReportError(*this, "PlaySFX: no clip to play");
  engine::AudioSource* source = GetFreeAudioSource();
  if (!source) return;
  freeAudioSources.erase(freeAudioSources.begin());
  source->SetClip(clip);
  source->Play();
  StartSequence(ReleaseAudioSource(source, static_cast<float>(clip.value->LengthSeconds())));
}

void AudioManager::PlaySFXShuffle(const std::vector<Clip>& clips) {
  const int count = static_cast<int>(clips.size());
  if (count == 0) return ReportError(*this, "PlaySFXShuffle: the clip list is empty");
  // With one clip that was also the previous pick, no other index can ever be drawn.
  if (count == 1 && lastShuffle == 0)
    return ReportError(*this, "PlaySFXShuffle: a list of one clip cannot avoid repeating the previous pick");
  int index = engine::Random::Range(0, count);
  while (index == lastShuffle) index = engine::Random::Range(0, count);
  lastShuffle = index;
  const Clip& clip = clips[static_cast<std::size_t>(index)];
  if (clip.value) engine::Log::Info(clip.value->name);
  PlaySFX(clip);
}

engine::Sequence AudioManager::ReleaseAudioSource(engine::Ref<engine::AudioSource> src, float clipTime) {
  co_await engine::Wait(clipTime);
  if (src) freeAudioSources.push_back(src);
}

void AudioManager::SwitchWT(const Clip& clip) {
  engine::AudioSource* source = wtAudioSource.Get();
  if (!source) return ReportError(*this, "wtAudioSource: reference is empty");
  source->Stop();
  source->SetClip(clip);
  source->Play();
}

void AudioManager::StopWT() {
  if (!wtAudioSource) return ReportError(*this, "wtAudioSource: reference is empty");
  wtAudioSource->Pause();
}

void AudioManager::ResumeWT() {
  if (!wtAudioSource) return ReportError(*this, "wtAudioSource: reference is empty");
  wtAudioSource->Resume();
}

void AudioManager::SwitchMusicWithLayeredMusic() {
  if (!mController) return ReportError(*this, "mController: reference is empty");
  if (!layerMController) return ReportError(*this, "layerMController: reference is empty");
  if (normalMusicRunning) {
    mController->StopMusic();
    layerMController->PlayMusic();
  } else {
    layerMController->StopMusic();
    mController->PlayMusic();
  }
  normalMusicRunning = !normalMusicRunning;
}
