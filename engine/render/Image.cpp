#include "engine/render/Image.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

namespace engine {
namespace {

void FlipRows(std::vector<std::uint8_t>& pixels, int width, int height) {
  const std::size_t rowBytes = static_cast<std::size_t>(width) * 4;
  for (int top = 0, bottom = height - 1; top < bottom; ++top, --bottom) {
    std::swap_ranges(pixels.begin() + top * rowBytes, pixels.begin() + (top + 1) * rowBytes,
                     pixels.begin() + bottom * rowBytes);
  }
}

}  // namespace

std::uint8_t ChannelToByte(float channel) {
  if (!(channel > 0.0f)) return 0;  // also NaN
  if (channel >= 1.0f) return 255;
  return static_cast<std::uint8_t>(std::lround(channel * 255.0f));
}

Image::Image(int width, int height, Color fill) : width(width), height(height) {
  pixels.resize(static_cast<std::size_t>(width) * height * 4);
  const std::uint8_t bytes[4] = {ChannelToByte(fill.x), ChannelToByte(fill.y), ChannelToByte(fill.z),
                                 ChannelToByte(fill.w)};
  for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = bytes[i % 4];
}

Color Image::GetPixel(int x, int y) const {
  const std::uint8_t* p = PixelBytes(x, y);
  return Color(p[0], p[1], p[2], p[3]) / 255.0f;
}

void Image::SetPixel(int x, int y, Color color) {
  std::uint8_t* p = &pixels[(static_cast<std::size_t>(y) * width + x) * 4];
  p[0] = ChannelToByte(color.x);
  p[1] = ChannelToByte(color.y);
  p[2] = ChannelToByte(color.z);
  p[3] = ChannelToByte(color.w);
}

bool DecodeImage(const std::vector<std::uint8_t>& fileBytes, Image& image, std::string& error) {
  if (fileBytes.empty() || fileBytes.size() > static_cast<std::size_t>(INT32_MAX)) {
    error = "not an image (empty or too large)";
    return false;
  }
  int width = 0, height = 0, channels = 0;
  stbi_uc* data = stbi_load_from_memory(fileBytes.data(), static_cast<int>(fileBytes.size()), &width, &height,
                                        &channels, 4);
  if (data == nullptr) {
    error = std::string("not a readable image: ") + stbi_failure_reason();
    return false;
  }
  image.width = width;
  image.height = height;
  image.pixels.assign(data, data + static_cast<std::size_t>(width) * height * 4);
  stbi_image_free(data);
  FlipRows(image.pixels, width, height);
  return true;
}

bool ReadPng(const std::string& path, Image& image, std::string& error) {
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    error = "cannot open the file";
    return false;
  }
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  return DecodeImage(bytes, image, error);
}

bool WritePng(const std::string& path, const Image& image) {
  if (image.width <= 0 || image.height <= 0) return false;
  std::vector<std::uint8_t> topFirst = image.pixels;
  FlipRows(topFirst, image.width, image.height);
  return stbi_write_png(path.c_str(), image.width, image.height, 4, topFirst.data(), image.width * 4) != 0;
}

}  // namespace engine
