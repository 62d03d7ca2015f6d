/*
 * Plays effects on pooled sources and controls the wildtrack and the music. A source leaves
 * freeAudioSources when PlaySFX takes it and comes back through the ReleaseAudioSource sequence,
 * so the list holds just the idle ones. GetFreeAudioSource makes a new source when none is idle,
 * and PlaySFXShuffle picks a clip and hands it to PlaySFX. The music switch depends on
 * normalMusicRunning matching the player that is current.
 */
#include "game/Scripts/AudioManager.h"

#include <string>
#include <string_view>

#include "engine/base/FieldChecker.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "game/Scripts/LayeredMusicController.h"
#include "game/Scripts/MusicController.h"

void AudioManager::CheckFields(engine::FieldChecker& checker) const {
  if (sfxSourceTemplate && !sfxSourceTemplate->GetComponent<engine::AudioSource>())
    checker.Report("sfxSourceTemplate", "the template object has no AudioSource; add one to it");
}

void AudioManager::OnFirstFrame() {
  freeAudioSources.clear();
  for (int i = 0; i < initialPoolSize; ++i) {
    engine::AudioSource* source = AddPooledSource();
    // A template that fails once would fail for the remaining copies too, so one report is enough.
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
    ReportEmpty("sfxSourceTemplate");
    return nullptr;
  }
  // Tested before cloning, so that a template without a source leaves no useless copy in the
  // scene.
  if (!original->GetComponent<engine::AudioSource>()) {
    ReportProblem("sfxSourceTemplate", "the template object has no AudioSource");
    return nullptr;
  }
  engine::SceneObject& copy = object().scene().Clone(*original, &object());
  // Counts from 1 and goes on past the initial pool: a template named Sfx gives Sfx 1 to Sfx 5,
  // and the first extra source is Sfx 6.
  copy.name = original->name + " " + std::to_string(++pooledCount);
  copy.SetActive(true);
  return copy.GetComponent<engine::AudioSource>();
}

// Returns the front source but leaves it in the list; the caller has to take it out, as PlaySFX
// does.
engine::AudioSource* AudioManager::GetFreeAudioSource() {
  // Drops references whose source has been destroyed, so that the front entry can be used.
  std::erase_if(freeAudioSources, [](const engine::Ref<engine::AudioSource>& source) { return !source; });
  if (freeAudioSources.empty()) {
    engine::AudioSource* source = AddPooledSource();
    if (!source) return nullptr;
    freeAudioSources.emplace_back(source);
  }
  return freeAudioSources.front().Get();
}

void AudioManager::PlaySFX(const Clip& clip) {
  // Refused before a source is taken, since the clip's length is what decides when the source is
  // given back.
  if (!clip.value) return ReportProblem("PlaySFX", "no clip to play");
  engine::AudioSource* source = GetFreeAudioSource();
  if (!source) return;
  // Taken out before playing, so a second effect in the same frame gets another source.
  freeAudioSources.erase(freeAudioSources.begin());
  source->SetClip(clip);
  source->Play();
  StartSequence(ReleaseAudioSource(source, static_cast<float>(clip.value->LengthSeconds())));
}

void AudioManager::PlaySFXShuffle(const std::vector<Clip>& clips) {
  const int count = static_cast<int>(clips.size());
  if (count == 0) return ReportProblem("PlaySFXShuffle", "the clip list is empty");
  // With one clip that was also the previous pick, no other index can ever be drawn.
  if (count == 1 && lastShuffle == 0)
    return ReportProblem("PlaySFXShuffle", "a list of one clip cannot avoid repeating the previous pick");
  // Draws again until the index differs from the last one: with three clips and a last pick of 1,
  // until 0 or 2 comes up. The initial -1 matches no index, so the first draw stands.
  int index = engine::Random::Range(0, count);
  while (index == lastShuffle) index = engine::Random::Range(0, count);
  // One memory serves every list: after index 2 from one list, the next shuffled play can't pick
  // index 2 of another.
  lastShuffle = index;
  const Clip& clip = clips[static_cast<std::size_t>(index)];
  if (clip.value) engine::Log::Info(clip.value->name);
  PlaySFX(clip);
}

// Holds a Ref and tests it after the wait, because the source may be destroyed meanwhile. Going to
// the back of the list makes the source that has been idle longest the next one used.
engine::Sequence AudioManager::ReleaseAudioSource(engine::Ref<engine::AudioSource> src, float clipTime) {
  co_await engine::Wait(clipTime);
  if (src) freeAudioSources.push_back(src);
}

void AudioManager::SwitchWT(const Clip& clip) {
  engine::AudioSource* source = wtAudioSource.Get();
  if (!source) return ReportEmpty("wtAudioSource");
  source->Stop();
  source->SetClip(clip);
  source->Play();
}

void AudioManager::StopWT() {
  if (!wtAudioSource) return ReportEmpty("wtAudioSource");
  wtAudioSource->Pause();
}

void AudioManager::ResumeWT() {
  if (!wtAudioSource) return ReportEmpty("wtAudioSource");
  wtAudioSource->Resume();
}

void AudioManager::SwitchMusicWithLayeredMusic() {
  // Both players are checked before either is touched, so a missing one leaves the music and the
  // flag as they were.
  if (!mController) return ReportEmpty("mController");
  if (!layerMController) return ReportEmpty("layerMController");
  if (normalMusicRunning) {
    mController->StopMusic();
    layerMController->PlayMusic();
  } else {
    layerMController->StopMusic();
    mController->PlayMusic();
  }
  // Flipped last, as the branches above need the old value: the first call goes from plain to
  // layered, the second back again.
  normalMusicRunning = !normalMusicRunning;
}
