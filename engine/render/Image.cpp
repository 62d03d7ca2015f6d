/*
 * Converts between PNG data and RGBA8 pixel arrays whose first row is the bottom one. Reading runs
 * from the file's bytes through a signature check and the header's size limits to the decode,
 * which puts the rows in bottom-first order. Writing goes the other way: a flipped copy of the
 * rows is encoded in memory and the finished bytes are then put in a file. Failures come back as
 * false, with a message where the function takes an error string.
 */
#include "engine/render/Image.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>

#include <spng.h>

#include "engine/base/FileRead.h"
#include "engine/base/ResourceLimits.h"

namespace engine {
namespace {

constexpr std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

// Swaps rows in place from both ends towards the middle. With an odd height the middle row stays:
// height 5 swaps 0 with 4 and 1 with 3.
void FlipRows(std::vector<std::uint8_t>& pixels, int width, int height) {
  const std::size_t rowBytes = static_cast<std::size_t>(width) * 4;
  for (int top = 0, bottom = height - 1; top < bottom; ++top, --bottom) {
    std::swap_ranges(pixels.begin() + top * rowBytes, pixels.begin() + (top + 1) * rowBytes,
                     pixels.begin() + bottom * rowBytes);
  }
}

// Decodes a PNG that is not interlaced row by row, each row straight to its place from the
// bottom (images keep the bottom row first; the file has the top row first).
bool DecodeRowsBottomFirst(spng_ctx* context, std::uint32_t height, std::vector<std::uint8_t>& pixels,
                           std::string& error) {
  // The comma operator sets the message and then yields false, so a caller can return the failure
  // in one expression.
  auto failure = [&](int status) { return error = std::string("not a readable PNG: ") + spng_strerror(status), false; };
  // Progressive mode with no output buffer only prepares the decoder; the loop below then pulls
  // the rows one at a time.
  if (int status = spng_decode_image(context, nullptr, 0, SPNG_FMT_RGBA8, SPNG_DECODE_TRNS | SPNG_DECODE_PROGRESSIVE);
      status != 0)
    return failure(status);
  const std::size_t rowBytes = pixels.size() / height;
  for (std::uint32_t row = 0; row < height; ++row) {
    // With height 3, file row 0 goes to slot 2 and file row 2 to slot 0, so no flip is needed
    // afterwards.
    const int status = spng_decode_row(context, pixels.data() + (height - 1 - row) * rowBytes, rowBytes);
    // SPNG_EOI comes back with the last row, already written, so it is the normal end and not an
    // error.
    if (status == SPNG_EOI) break;
    if (status != 0) return failure(status);
  }
  return true;
}

}  // namespace

std::uint8_t ChannelToByte(float channel) {
  if (!(channel > 0.0f)) return 0;  // also NaN
  if (channel >= 1.0f) return 255;
  // Rounds to the nearest byte: 0.5 gives 127.5, which becomes 128. The returns above keep the
  // product within 0..255, so the cast cannot wrap.
  return static_cast<std::uint8_t>(std::lround(channel * 255.0f));
}

Image::Image(int width, int height, Color fill) : width(width), height(height) {
  // The cast comes first so that the whole product is formed in std::size_t and not in int.
  pixels.resize(static_cast<std::size_t>(width) * height * 4);
  const std::uint8_t bytes[4] = {ChannelToByte(fill.x), ChannelToByte(fill.y), ChannelToByte(fill.z),
                                 ChannelToByte(fill.w)};
  for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = bytes[i % 4];
}

Color Image::GetPixel(int x, int y) const {
  // The index is not checked, here or in SetPixel: x and y must satisfy Contains.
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
  // The size is tested first, so the comparison does not read past the end of a short input.
  if (fileBytes.size() < sizeof kSignature ||
      !std::equal(std::begin(kSignature), std::end(kSignature), fileBytes.begin())) {
    error = "not a PNG file (it does not start with the PNG signature)";
    return false;
  }
  const std::unique_ptr<spng_ctx, void (*)(spng_ctx*)> context(spng_ctx_new(0), spng_ctx_free);
  if (!context) return error = "cannot start the PNG decoder", false;
  // Chunks beyond the image data (text, colour profiles) are bounded as well as the pixels.
  spng_set_chunk_limits(context.get(), limits::kContentFileBytes, limits::kContentFileBytes);
  spng_set_png_buffer(context.get(), fileBytes.data(), fileBytes.size());
  spng_ihdr header{};
  if (int status = spng_get_ihdr(context.get(), &header); status != 0)
    return error = std::string("not a readable PNG: ") + spng_strerror(status), false;
  // Tested before the pixel buffer is allocated, so a small file that announces a huge image is
  // refused without taking the memory for it.
  if (header.width > static_cast<std::uint32_t>(limits::kImageSide) ||
      header.height > static_cast<std::uint32_t>(limits::kImageSide)) {
    error = std::to_string(header.width) + "x" + std::to_string(header.height) + " pixels; an image may be at most " +
            std::to_string(limits::kImageSide) + " pixels on a side";
    return false;
  }
  std::size_t size = 0;
  if (int status = spng_decoded_image_size(context.get(), SPNG_FMT_RGBA8, &size); status != 0)
    return error = std::string("not a readable PNG: ") + spng_strerror(status), false;
  std::vector<std::uint8_t> pixels(size);
  // An interlaced file spreads each row's pixels over several passes, so it is decoded whole, top
  // row first, and flipped afterwards.
  if (header.interlace_method != SPNG_INTERLACE_NONE) {
    if (int status = spng_decode_image(context.get(), pixels.data(), size, SPNG_FMT_RGBA8, SPNG_DECODE_TRNS);
        status != 0)
      return error = std::string("not a readable PNG: ") + spng_strerror(status), false;
    FlipRows(pixels, static_cast<int>(header.width), static_cast<int>(header.height));
  } else if (!DecodeRowsBottomFirst(context.get(), header.height, pixels, error)) {
    return false;
  }
  // The caller's image is assigned only here, after the last step that can fail, so a failed
  // decode leaves it as it was.
  image.width = static_cast<int>(header.width);
  image.height = static_cast<int>(header.height);
  image.pixels = std::move(pixels);
  return true;
}

bool ReadPng(const std::string& path, Image& image, std::string& error) {
  std::vector<std::uint8_t> bytes;
  switch (ReadWholeFile(path, bytes, limits::kContentFileBytes).status) {
    case FileRead::Status::Ok: break;
    case FileRead::Status::CannotOpen: return error = "cannot open the file", false;
    case FileRead::Status::TooLarge:
      return error = "larger than " + std::to_string(limits::kContentFileBytes) + " bytes", false;
    case FileRead::Status::CannotRead: break;  // what was read is decoded, and found broken there
  }
  return DecodeImage(bytes, image, error);
}

bool ReadPngSize(const std::string& path, int& width, int& height) {
  std::error_code failed;
  const std::uintmax_t fileSize = std::filesystem::file_size(path, failed);
  // The same byte limit as in ReadPng, so that no size is reported for a file ReadPng would refuse
  // as too large.
  if (failed || fileSize > limits::kContentFileBytes) return false;
  // The signature and the IHDR chunk (length, type, 13 bytes, CRC) come first in every PNG.
  std::vector<std::uint8_t> bytes(sizeof kSignature + 25);
  std::ifstream file(path, std::ios::binary);
  // Asks for 33 bytes, 8 of signature and 25 of IHDR. A shorter file fails the read, so the code
  // below has all of them.
  if (!file.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()))) return false;
  if (!std::equal(std::begin(kSignature), std::end(kSignature), bytes.begin())) return false;
  const std::unique_ptr<spng_ctx, void (*)(spng_ctx*)> context(spng_ctx_new(0), spng_ctx_free);
  if (!context) return false;
  spng_set_png_buffer(context.get(), bytes.data(), bytes.size());
  spng_ihdr header{};
  std::size_t size = 0;
  // The decoded size itself is not used; the call is made for its status, to refuse here a header
  // that DecodeImage would refuse at the same step. The outputs are set only after all the tests
  // pass.
  if (spng_get_ihdr(context.get(), &header) != 0 || header.width > static_cast<std::uint32_t>(limits::kImageSide) ||
      header.height > static_cast<std::uint32_t>(limits::kImageSide) ||
      spng_decoded_image_size(context.get(), SPNG_FMT_RGBA8, &size) != 0)
    return false;
  width = static_cast<int>(header.width);
  height = static_cast<int>(header.height);
  return true;
}

bool EncodePng(const Image& image, std::vector<std::uint8_t>& bytes) {
  if (image.width <= 0 || image.height <= 0) return false;
  // The image is const and keeps its bottom-first order, so the flip works on a copy.
  std::vector<std::uint8_t> topFirst = image.pixels;
  FlipRows(topFirst, image.width, image.height);
  const std::unique_ptr<spng_ctx, void (*)(spng_ctx*)> context(spng_ctx_new(SPNG_CTX_ENCODER), spng_ctx_free);
  if (!context) return false;
  // Must be set before encoding: it makes the encoder collect its output in memory, where
  // spng_get_png_buffer finds it.
  spng_set_option(context.get(), SPNG_ENCODE_TO_BUFFER, 1);
  spng_ihdr header{};
  header.width = static_cast<std::uint32_t>(image.width);
  header.height = static_cast<std::uint32_t>(image.height);
  header.bit_depth = 8;
  header.color_type = SPNG_COLOR_TYPE_TRUECOLOR_ALPHA;
  // SPNG_FMT_PNG says the pixels are already in the layout the header declares, 8-bit RGBA, so no
  // conversion takes place. Finalizing writes the end chunk that completes the file.
  if (spng_set_ihdr(context.get(), &header) != 0 ||
      spng_encode_image(context.get(), topFirst.data(), topFirst.size(), SPNG_FMT_PNG, SPNG_ENCODE_FINALIZE) != 0)
    return false;
  std::size_t size = 0;
  int status = 0;
  // The library passes ownership of this malloc'd buffer to the caller, hence std::free. The bytes
  // are copied out before it is released.
  const std::unique_ptr<void, void (*)(void*)> buffer(spng_get_png_buffer(context.get(), &size, &status), std::free);
  if (!buffer || status != 0) return false;
  const auto* begin = static_cast<const std::uint8_t*>(buffer.get());
  bytes.assign(begin, begin + size);
  return true;
}

bool WritePng(const std::string& path, const Image& image) {
  std::vector<std::uint8_t> bytes;
  if (!EncodePng(image, bytes)) return false;
  // Opened only after encoding has succeeded: truncation empties an existing file, so an image
  // that cannot be encoded leaves that file alone.
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  file.close();  // a full disk shows only when the buffered bytes go out
  // Also covers a file that could not be opened, since the stream's fail bit stays set through the
  // write and the close.
  return !file.fail();
}

}  // namespace engine
