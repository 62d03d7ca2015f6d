// A 2D RGBA8 texture: a readable and writable CPU copy of its texels, and the GL texture they
// are uploaded to. Texel (0, 0) is the bottom-left one, at texture coordinate (0, 0).
// Writes change the CPU copy only; Apply() uploads the whole texture. A texture works without
// a GL context (its GL side is made on first use while one is live). A texture of a PNG file
// knows its size from the file's header and decodes the file when its texels are first needed
// (drawn, read or written), so runs that never draw it never hold its pixels.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/base/Asset.h"
#include "engine/base/Problem.h"
#include "engine/render/Image.h"
#include "engine/space/Math.h"

namespace engine {

enum class TextureFilter { Linear, Point };
enum class TextureWrap { Clamp, Repeat };

class Texture {
 public:
  /// A width x height texture (texels, at least 1 each way), every texel `fill`.
  Texture(int width, int height, Color fill = Color(0, 0, 0, 0));
  /// A texture holding a copy of `image`.
  explicit Texture(Image image);
  /// A PNG file of `width` x `height` pixels (from its header), decoded when first needed.
  struct PngFile {
    std::string path;  ///< On disk.
    int width = 1;
    int height = 1;
  };
  explicit Texture(PngFile file);
  ~Texture();
  Texture(const Texture& other);  // copies the texels, not the GL texture
  Texture& operator=(const Texture&) = delete;

  [[nodiscard]] int Width() const { return image.width; }
  [[nodiscard]] int Height() const { return image.height; }
  /// The asset path it was loaded from, or empty for one made at run time.
  std::string name;
  TextureFilter filter = TextureFilter::Linear;
  TextureWrap wrap = TextureWrap::Clamp;

  /// The texel at column x, row y; coordinates outside the texture are clamped onto its edge.
  [[nodiscard]] Color GetPixel(int x, int y) const;
  /// Sets one texel of the CPU copy (channels clamped to 0..1); outside the texture does nothing.
  void SetPixel(int x, int y, Color color);
  /// Every texel, bottom row first, row by row.
  [[nodiscard]] std::vector<Color> GetPixels() const;
  /// Sets every texel from `colors` (bottom row first); false, and nothing written, when
  /// the count is not width * height.
  bool SetPixels(std::span<const Color> colors);
  /// The CPU copy itself.
  [[nodiscard]] const Image& CpuImage() const { return Decoded(); }
  Image& CpuImage() {
    opacity = Opacity::Unknown;
    return Decoded();
  }
  /// Whether every texel's alpha is 1 (decoding the file first if needed); kept until a write.
  [[nodiscard]] bool IsOpaque() const;

  /// Decodes the texture's PNG file now if it has not been; false, with `error` set, when the
  /// file no longer decodes to an image of its header's size (the texels are then transparent,
  /// and drawing it logs that once).
  bool Decode(std::string& error) const;

  /// Uploads the whole CPU copy to the GL texture now (or at first use, without a live context).
  void Apply();

  /// Binds the GL texture to texture unit `unit`, making or uploading it first if needed.
  /// Renderer use only; needs a live context.
  void Bind(int unit);

 private:
  void Upload();
  /// The CPU copy, decoding the file first if it is pending.
  Image& Decoded() const;

  mutable Image image;              ///< No pixels yet while `pendingFile` is set.
  mutable std::string pendingFile;  ///< The PNG file not yet decoded, or empty.
  mutable std::string decodeError;
  unsigned handle = 0;
  unsigned context = 0;
  bool uploadPending = true;
  enum class Opacity : unsigned char { Unknown, Opaque, NotOpaque };
  mutable Opacity opacity = Opacity::Unknown;
};

/// A 1x1 opaque white texture, the value of texture uniforms that a material leaves unset.
const std::shared_ptr<Texture>& WhiteTexture();

/// PNG files (and other images stb_image reads) load as textures; no GL is needed to load one.
template <>
struct AssetTraits<Texture> {
  static std::shared_ptr<Texture> Load(const AssetSource& source, std::vector<Problem>& problems);
};

}  // namespace engine
