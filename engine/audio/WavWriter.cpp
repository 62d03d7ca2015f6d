/*
 * Turns float samples into little-endian 16-bit PCM, either appended to a file or built in memory;
 * both routes share one header builder and one sample conversion. The file route writes a header
 * with a data size of zero, appends samples while counting frames, then goes back and overwrites
 * the header with the real size. The first failure is kept as text in error, and later ones do not
 * replace it.
 */
#include "engine/audio/WavWriter.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/audio/AudioFormat.h"

namespace engine {
namespace {

constexpr int kHeaderBytes = 44;

void PutU32(std::uint8_t* at, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) at[i] = static_cast<std::uint8_t>(value >> (8 * i));
}

void PutU16(std::uint8_t* at, std::uint16_t value) {
  at[0] = static_cast<std::uint8_t>(value);
  at[1] = static_cast<std::uint8_t>(value >> 8);
}

// The canonical 44-byte RIFF/WAVE header of 16-bit PCM.
std::array<std::uint8_t, kHeaderBytes> Header(std::uint32_t dataBytes, int channels, int frameRate) {
  std::array<std::uint8_t, kHeaderBytes> header{};
  const auto blockAlign = static_cast<std::uint16_t>(channels * 2);
  std::copy_n("RIFF", 4, header.begin());
  // The RIFF size leaves out its own first 8 bytes: 44 - 8 = 36 header bytes plus the data, so one
  // stereo frame (4 bytes) gives 40.
  PutU32(&header[4], 36 + dataBytes);
  std::copy_n("WAVEfmt ", 8, header.begin() + 8);
  PutU32(&header[16], 16);
  PutU16(&header[20], 1);
  PutU16(&header[22], static_cast<std::uint16_t>(channels));
  PutU32(&header[24], static_cast<std::uint32_t>(frameRate));
  PutU32(&header[28], static_cast<std::uint32_t>(frameRate) * blockAlign);
  PutU16(&header[32], blockAlign);
  PutU16(&header[34], 16);
  std::copy_n("data", 4, header.begin() + 36);
  PutU32(&header[40], dataBytes);
  return header;
}

// Clamping first keeps the cast in range. Scaling by 32767 makes the ends symmetric: 1.0 gives
// 32767, -1.0 gives -32767, and 0.5 (16383.5) rounds away from zero to 16384.
std::int16_t ToPcm16(float sample) {
  return static_cast<std::int16_t>(std::lround(std::clamp(sample, -1.0f, 1.0f) * 32767.0f));
}

}  // namespace

WavWriter::WavWriter(const std::string& path) : path(path), file(path, std::ios::binary | std::ios::trunc) {
  if (!file) {
    error = path + ": cannot create file";
    return;
  }
  WriteHeader(0);
}

WavWriter::~WavWriter() { Finish(); }

void WavWriter::WriteHeader(std::uint32_t dataBytes) {
  const auto header = Header(dataBytes, kAudioChannels, kAudioFrameRate);
  file.write(reinterpret_cast<const char*>(header.data()), header.size());
}

void WavWriter::Write(const float* samples, int frameCount) {
  if (!file.is_open() || frameCount <= 0) return;
  std::array<std::uint8_t, 2048> buffer;
  const int total = frameCount * kAudioChannels;
  // Counts samples, not frames, and converts up to 1024 at a time: 1200 samples go out as 1024 and
  // then 176.
  for (int start = 0; start < total; start += static_cast<int>(buffer.size() / 2)) {
    const int count = std::min(total - start, static_cast<int>(buffer.size() / 2));
    for (int i = 0; i < count; ++i) PutU16(&buffer[2 * i], static_cast<std::uint16_t>(ToPcm16(samples[start + i])));
    file.write(reinterpret_cast<const char*>(buffer.data()), 2 * count);
  }
  framesWritten += frameCount;
  if (!file && error.empty()) error = path + ": write failed";
}

void WavWriter::Finish() {
  // A closed file makes this a no-op, so the destructor may call it again after an explicit
  // Finish().
  if (!file.is_open()) return;
  file.seekp(0);
  WriteHeader(static_cast<std::uint32_t>(framesWritten * kAudioChannels * 2));
  file.close();
  // Closing flushes what is still buffered, so a failed write may first show here.
  if (!file && error.empty()) error = path + ": write failed";
}

std::vector<std::uint8_t> EncodeWav16(std::span<const float> samples, int channels, int frameRate) {
  const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
  const auto header = Header(dataBytes, channels, frameRate);
  std::vector<std::uint8_t> bytes(header.begin(), header.end());
  bytes.resize(header.size() + dataBytes);
  for (std::size_t i = 0; i < samples.size(); ++i) {
    PutU16(&bytes[header.size() + 2 * i], static_cast<std::uint16_t>(ToPcm16(samples[i])));
  }
  return bytes;
}

}  // namespace engine
