/*
 * Render sizes one stereo buffer with ScoreFrames, then mixes the notes into it in score order.
 * For each frame, RenderNote passes an oscillator through a smoothing filter, the envelope and the
 * tremolo, then adds the result to both channels. One noise generator serves the whole score, so
 * reordering or shortening noise notes changes the noise that later ones get.
 */
#include "Synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace soundgen {
namespace {

// xorshift32: the same noise for the same seed on every machine.
struct Noise {
  // Must not be zero: the shifts and xors would then yield zero forever.
  std::uint32_t state;
  float Next() {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return static_cast<float>(state) / 2147483648.0f - 1.0f;
  }
};

double Oscillator(Wave wave, double phase, Noise& noise) {
  switch (wave) {
    case Wave::Sine: return std::sin(2 * std::numbers::pi * phase);
    case Wave::Square: return phase < 0.5 ? 1.0 : -1.0;
    case Wave::Triangle: return 4 * std::abs(phase - 0.5) - 1;
    case Wave::Saw: return 2 * phase - 1;
    case Wave::Noise: return noise.Next();
  }
  return 0;
}

// Attack to 1, decay to the sustain level, held until the note's duration, then released
// from wherever the envelope stands.
double Envelope(const Voice& voice, double t, double duration) {
  auto held = [&](double at) {
    if (at < voice.attack) return at / voice.attack;
    // With no decay this branch is never reached, so the division by zero cannot happen.
    if (at < voice.attack + voice.decay) return 1 - (1 - voice.sustain) * (at - voice.attack) / voice.decay;
    return voice.sustain;
  };
  if (t < duration) return held(t);
  if (voice.release <= 0) return 0;
  // A note shorter than its attack fades from the level it reached: attack 0.1, duration 0.05 and
  // release 0.02 give 0.5 * 0.5 = 0.25 at t = 0.06.
  return held(duration) * std::max(0.0, 1 - (t - duration) / voice.release);
}

long long NoteFrames(const Note& note) { return std::llround((note.duration + note.voice.release) * kFrameRate); }

void RenderNote(const Note& note, Noise& noise, std::vector<float>& out, long long frames, bool wrap) {
  const Voice& voice = note.voice;
  const long long first = std::llround(note.start * kFrameRate);
  // Pan only lowers the opposite side: 0.5 halves the left gain and leaves the right at full
  // volume.
  const double left = std::min(1.0, 1 - voice.pan) * voice.volume;
  const double right = std::min(1.0, 1 + voice.pan) * voice.volume;
  const double smoothing = voice.lowpassHz > 0 ? 1 - std::exp(-2 * std::numbers::pi * voice.lowpassHz / kFrameRate) : 1;
  // Exponential rate, so pitch moves by equal ratios: 220 to 440 Hz over 2 s passes about 311 Hz
  // at 1 s.
  const double glide = note.duration > 0 ? std::log(note.glideTo / std::max(1e-9, note.frequency)) / note.duration : 0;
  double phase = 0, filtered = 0;
  for (long long i = 0, count = NoteFrames(note); i < count; ++i) {
    long long at = first + i;
    if (at >= frames) {
      // The zero check also protects the modulo below.
      if (!wrap || frames == 0) break;
      at %= frames;
    }
    const double t = static_cast<double>(i) / kFrameRate;
    const double frequency =
        voice.wave == Wave::Noise ? 0 : note.frequency * std::exp(glide * std::min(t, note.duration));
    filtered += smoothing * (Oscillator(voice.wave, phase, noise) - filtered);
    // Accumulating phase keeps the waveform continuous while the frequency glides.
    phase = std::fmod(phase + frequency / kFrameRate, 1.0);
    // Runs on score time, so overlapping notes with the same rate pulse together.
    const double tremolo =
        1 - voice.tremoloDepth * 0.5 * (1 - std::cos(2 * std::numbers::pi * voice.tremoloHz * (note.start + t)));
    const double sample = filtered * Envelope(voice, t, note.duration) * tremolo;
    out[2 * at] += static_cast<float>(sample * left);
    out[2 * at + 1] += static_cast<float>(sample * right);
  }
}

}  // namespace

long long ScoreFrames(const Score& score) {
  if (score.length >= 0) return std::llround(score.length * kFrameRate);
  long long frames = 0;
  for (const Note& note : score.notes)
    frames = std::max(frames, std::llround(note.start * kFrameRate) + NoteFrames(note));
  return frames;
}

std::vector<float> Render(const Score& score) {
  const long long frames = ScoreFrames(score);
  std::vector<float> out(static_cast<std::size_t>(2 * frames), 0.0f);
  Noise noise{score.seed == 0 ? 1u : score.seed};
  for (const Note& note : score.notes) RenderNote(note, noise, out, frames, score.wrap);
  return out;
}

}  // namespace soundgen
