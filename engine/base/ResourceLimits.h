// Resource limits: the most that one content file, text, input script or problem listing may
// hold, sized for what a phone can hold in memory and draw. Input beyond a limit is refused
// with a located problem before it costs that memory or time. The README lists these figures.
#pragma once

#include <cstddef>

namespace engine::limits {

/// Pixels on either side of a PNG image (GL ES 3.0 phones take 4096-pixel textures; 64 MB RGBA).
inline constexpr int kImageSide = 4096;
/// Bytes of one text of a level file or data asset (a dialogue phrase, a UI text, a name).
inline constexpr std::size_t kTextBytes = 16 * 1024;
/// Bytes of one scene file.
inline constexpr std::size_t kSceneFileBytes = 4 * 1024 * 1024;
/// Bytes of any other content file (images, sounds, fonts, meshes, shaders, data assets).
inline constexpr std::size_t kContentFileBytes = 64 * 1024 * 1024;
/// Seconds of one sound clip, WAV or OGG Vorbis (300 s of 48 kHz stereo floats: 110 MB).
inline constexpr double kClipSeconds = 300.0;
/// Bytes of an input script (--input): an hour of recorded play is about 5 MB.
inline constexpr std::size_t kInputScriptBytes = 16 * 1024 * 1024;
/// Problems of an input script that are listed; the rest are counted in one "and N more" line.
inline constexpr std::size_t kListedProblems = 20;

}  // namespace engine::limits
