/*
 * Plays an intro, then after a wait the first layer together with muted extra layers, which
 * EnableLayer unmutes one at a time. Because the muted layers are already running, an opened one
 * joins at the current point of the music instead of its beginning. Present guards each use of a
 * source, so a destroyed layer costs one error line and the others still play.
 */
#include "game/Scripts/LayeredMusicController.h"

#include <string>
#include <string_view>

#include "engine/core/SceneObject.h"

namespace {

// One error line for a source that was destroyed at run time; false then.
bool Present(const engine::Component& holder, const engine::Ref<engine::AudioSource>& source, std::string_view field) {
  if (source) return true;
  holder.ReportEmpty(field);
  return false;
}

}  // namespace

void LayeredMusicController::PlayMusic() {
  // Without the intro the layering sequence is not started either.
  if (!Present(*this, intro, "intro")) return;
  intro->Play();
  StartSequence(StartLayering());
}

// Every layer starts in this one frame, so the mixer starts them on the same sample.
engine::Sequence LayeredMusicController::StartLayering() {
  co_await engine::Wait(timeForFirstLayer);
  if (Present(*this, firstLayer, "firstLayer")) {
    firstLayer->Play();
    firstLayer->SetMute(false);
  }
  for (std::size_t i = 0; i < layers.size(); ++i) {
    const Layer& layer = layers[i];
    // Skips just this entry; the index in the message tells which one.
    if (!Present(*this, layer.layerBase, "layers[" + std::to_string(i) + "].layerBase")) continue;
    layer.layerBase->Play();
    layer.layerBase->SetMute(true);
  }
}

void LayeredMusicController::StopMusic() {
  if (Present(*this, intro, "intro")) intro->Stop();
  if (Present(*this, firstLayer, "firstLayer")) firstLayer->Stop();
  for (std::size_t i = 0; i < layers.size(); ++i) {
    const Layer& layer = layers[i];
    if (!Present(*this, layer.layerBase, "layers[" + std::to_string(i) + "].layerBase")) continue;
    layer.layerBase->Stop();
    layer.layerBase->SetMute(true);
  }
}

void LayeredMusicController::EnableLayer(int layerID) {
  // With 3 layers the valid ids are 0 to 2; -1 and 3 are reported and change nothing.
  if (layerID < 0 || static_cast<std::size_t>(layerID) >= layers.size())
    return ReportProblem("EnableLayer", "layer " + std::to_string(layerID) + " is not in layers (" +
                                            std::to_string(layers.size()) + " entries)");
  const Layer& layer = layers[static_cast<std::size_t>(layerID)];
  const std::string field = "layers[" + std::to_string(layerID) + "]";
  if (Present(*this, layer.stinger, field + ".stinger")) layer.stinger->Play();
  // Checked apart from the stinger, so a lost stinger does not keep the layer muted.
  if (Present(*this, layer.layerBase, field + ".layerBase")) layer.layerBase->SetMute(false);
}

void LayeredMusicController::PlayFinalStinger() {
  if (Present(*this, finalStinger, "finalStinger")) finalStinger->Play();
}
