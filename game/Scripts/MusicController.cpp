/*
 * Runs the music as a chain of timed sequences. PlayMusic starts the intro and StartLoop;
 * StartLoop waits, plays loop1 and starts ContinueLoop, which waits, plays one source and starts
 * itself again. firstLoop carries the turn from one link to the next, and StopMusic breaks the
 * chain.
 */
#include "game/Scripts/MusicController.h"

#include <string>
#include <string_view>

#include "engine/core/SceneObject.h"

namespace {

// One error line for a source that was destroyed at run time; false then.
bool Present(const MusicController& holder, const engine::Ref<engine::AudioSource>& source, std::string_view field) {
  if (source) return true;
  holder.ReportEmpty(field);
  return false;
}

}  // namespace

void MusicController::OnFirstFrame() {
  if (playOnAwake) PlayMusic();
}

void MusicController::PlayMusic() {
  if (!Present(*this, intro, "intro")) return;
  intro->Play();
  StartSequence(StartLoop());
}

void MusicController::StopMusic() {
  // StartLoop plays the first repetition on loop1, so after a restart the second one must go to
  // loop2.
  firstLoop = false;
  if (Present(*this, intro, "intro")) intro->Stop();
  if (Present(*this, loop1, "loop1")) loop1->Stop();
  if (Present(*this, loop2, "loop2")) loop2->Stop();
  StopAllSequences();
}

engine::Sequence MusicController::StartLoop() {
  co_await engine::Wait(timeToStart);
  if (!Present(*this, loop1, "loop1")) co_return;
  loop1->Play();
  StartSequence(ContinueLoop());
}

engine::Sequence MusicController::ContinueLoop() {
  co_await engine::Wait(timeToLoop);
  const engine::Ref<engine::AudioSource>& next = firstLoop ? loop1 : loop2;
  if (!Present(*this, next, firstLoop ? "loop1" : "loop2")) co_return;
  next->Play();
  firstLoop = !firstLoop;
  StartSequence(ContinueLoop());
}
