// An RGBA8 image in memory, and its PNG file form.
// Rows are stored bottom row first, as GL and screen coordinates have it (origin bottom-left).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/space/Math.h"

namespace engine {

struct Image {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;  // width * height * 4 bytes, bottom row first

  Image() = default;
  /// A width x height image filled with `fill`.
  Image(int width, int height, Color fill = Color(0, 0, 0, 0));

  [[nodiscard]] bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
  /// The pixel at column x, row y (row 0 at the bottom), channels 0..1.
  [[nodiscard]] Color GetPixel(int x, int y) const;
  void SetPixel(int x, int y, Color color);
  /// The raw bytes of pixel (x, y): red, green, blue, alpha.
  [[nodiscard]] const std::uint8_t* PixelBytes(int x, int y) const {
    return &pixels[(static_cast<std::size_t>(y) * width + x) * 4];
  }
};

/// Decodes a PNG, and nothing else, from memory (libspng, made for untrusted input); false with
/// `error` set when the bytes are not a PNG, are damaged, or exceed limits::kImageSide.
bool DecodeImage(const std::vector<std::uint8_t>& fileBytes, Image& image, std::string& error);
/// Reads a PNG file; false with `error` set when the file is missing, too large or not a PNG.
bool ReadPng(const std::string& path, Image& image, std::string& error);
/// Reads only the size of the image in a PNG file, from its header; false when the file is
/// missing, too large, not a PNG or too large an image (ReadPng then says which).
bool ReadPngSize(const std::string& path, int& width, int& height);
/// The image as PNG file bytes (top row first, as PNG wants); false when it cannot be encoded.
bool EncodePng(const Image& image, std::vector<std::uint8_t>& bytes);
/// Writes the image as a PNG file; false when any of it cannot be written (a full disk too).
bool WritePng(const std::string& path, const Image& image);

/// One colour channel 0..1 as a byte, rounded, clamped.
std::uint8_t ChannelToByte(float channel);

}  // namespace engine
