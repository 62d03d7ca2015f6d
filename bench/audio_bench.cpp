// Mixing cost: one 1024-frame block (21 ms of sound) with 1, 8 and 32 looping voices, and the
// cost of a frame's audio (800 output frames, 1/60 s) when nothing listens (advanced, unmixed)
// against the same frame rendered.
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/audio/AudioClockPump.h"
#include "engine/audio/Mixer.h"

namespace {

void MixBlock(benchmark::State& state) {
  const int voiceCount = static_cast<int>(state.range(0));
  engine::Mixer mixer;
  auto clip = std::make_shared<engine::AudioClip>(engine::AudioClip{"tone", std::vector<float>(2 * 48000, 0.01f)});
  for (int i = 0; i < voiceCount; ++i) {
    const engine::VoiceId voice = mixer.CreateVoice();
    mixer.SetClip(voice, clip);
    mixer.SetLoop(voice, true);
    mixer.Play(voice);
  }
  std::vector<float> out(2 * 1024);
  for (auto _ : state) {
    mixer.Render(1024, out.data());
    benchmark::DoNotOptimize(out.data());
  }
  state.SetItemsProcessed(state.iterations() * voiceCount);
  state.counters["voices"] = voiceCount;
}
BENCHMARK(MixBlock)->Arg(1)->Arg(8)->Arg(32);

// Muted voices only advance: what layered music costs while its layers are closed.
void MixBlockMuted(benchmark::State& state) {
  engine::Mixer mixer;
  auto clip = std::make_shared<engine::AudioClip>(engine::AudioClip{"tone", std::vector<float>(2 * 48000, 0.01f)});
  for (int i = 0; i < 32; ++i) {
    const engine::VoiceId voice = mixer.CreateVoice();
    mixer.SetClip(voice, clip);
    mixer.SetLoop(voice, true);
    mixer.SetMute(voice, true);
    mixer.Play(voice);
  }
  std::vector<float> out(2 * 1024);
  for (auto _ : state) {
    mixer.Render(1024, out.data());
    benchmark::DoNotOptimize(out.data());
  }
}
BENCHMARK(MixBlockMuted);

// One 60 Hz frame of the clock pump with 8 looping voices: into an output that takes samples
// (range 1: rendered) or into none (range 0: only advanced).
void PumpFrame(benchmark::State& state) {
  class Discard final : public engine::AudioOutput {
   public:
    void Write(const float*, int) override {}
  };
  engine::Mixer mixer;
  auto clip = std::make_shared<engine::AudioClip>(engine::AudioClip{"tone", std::vector<float>(2 * 48000, 0.01f)});
  for (int i = 0; i < 8; ++i) {
    const engine::VoiceId voice = mixer.CreateVoice();
    mixer.SetClip(voice, clip);
    mixer.SetLoop(voice, true);
    mixer.Play(voice);
  }
  engine::AudioClockPump pump;
  Discard rendered;
  engine::NullAudioOutput silent;
  engine::AudioOutput& output = state.range(0) != 0 ? static_cast<engine::AudioOutput&>(rendered) : silent;
  std::int64_t frame = 0;
  for (auto _ : state) pump.Advance(static_cast<double>(++frame) / 60, mixer, output);
}
BENCHMARK(PumpFrame)->Arg(0)->Arg(1);

}  // namespace
