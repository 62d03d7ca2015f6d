// Feeds arbitrary bytes to the PNG decoder, as a sprite's file would reach it: it must never
// crash, read out of bounds or take more than the image limit, and an image it accepts must
// be as large as it says and encode again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/base/ResourceLimits.h"
#include "engine/render/Image.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::vector<std::uint8_t> bytes(data, data + size);
  engine::Image image;
  std::string error;
  if (!engine::DecodeImage(bytes, image, error)) {
    if (error.empty()) std::abort();  // refused without saying why
    return 0;
  }
  if (image.width < 1 || image.height < 1 || image.width > engine::limits::kImageSide ||
      image.height > engine::limits::kImageSide ||
      image.pixels.size() != static_cast<std::size_t>(image.width) * image.height * 4)
    std::abort();
  (void)image.GetPixel(image.width - 1, image.height - 1);
  std::vector<std::uint8_t> encoded;
  if (image.width * image.height <= 256 * 256 && !engine::EncodePng(image, encoded)) std::abort();
  return 0;
}
