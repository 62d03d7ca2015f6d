/*
 * Keeps an image on the CPU and mirrors it to a GL texture on demand. Code that touches the texels
 * goes through Decoded(), which first reads a pending PNG file, while the size is known without
 * that. Writers also reset the cached opacity. Apply() marks the GL side stale, and Upload() runs
 * from there or from the next Bind().
 */
#include "engine/render/Texture.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/render/Gl.h"

namespace engine {

Texture::Texture(int width, int height, Color fill) : image(std::max(width, 1), std::max(height, 1), fill) {}

Texture::Texture(Image source) : image(std::move(source)) {
  if (image.width <= 0 || image.height <= 0) image = Image(1, 1);
}

// Only the size is filled in; the image has no pixels until Decode() replaces it.
Texture::Texture(PngFile file) : pendingFile(std::move(file.path)) {
  image.width = std::max(file.width, 1);
  image.height = std::max(file.height, 1);
}

// The GL handle, context and upload flag keep their defaults, so the copy makes its own GL texture
// and the two destructors never delete the same one.
Texture::Texture(const Texture& other)
    : name(other.name),
      filter(other.filter),
      wrap(other.wrap),
      image(other.image),
      pendingFile(other.pendingFile),
      decodeError(other.decodeError) {}

// The file is tried once: `pendingFile` is cleared on failure too, and later calls just return the
// stored error. A failed or resized file is replaced by an image of the header's size, so Width()
// and Height() stay as callers have already seen them.
bool Texture::Decode(std::string& error) const {
  if (!pendingFile.empty()) {
    Image decoded;
    if (!ReadPng(pendingFile, decoded, decodeError)) {
      decoded = Image(image.width, image.height);
    } else if (decoded.width != image.width || decoded.height != image.height) {
      decodeError = "the file changed since it was loaded";
      decoded = Image(image.width, image.height);
    }
    image = std::move(decoded);
    pendingFile.clear();
  }
  error = decodeError;
  return decodeError.empty();
}

Image& Texture::Decoded() const {
  if (!pendingFile.empty()) {
    std::string error;
    if (!Decode(error))
      Log::Error((name.empty() ? std::string("a texture") : name) + ": " + error + "; drawn transparent");
  }
  return image;
}

Texture::~Texture() {
  // A handle means something only in the context that made it; under another one the same number
  // could name a different texture.
  if (gl::IsLive(context)) {
    GLuint id = handle;
    glDeleteTextures(1, &id);
  }
}

Color Texture::GetPixel(int x, int y) const {
  const Image& image = Decoded();
  return image.GetPixel(std::clamp(x, 0, image.width - 1), std::clamp(y, 0, image.height - 1));
}

bool Texture::IsOpaque() const {
  if (opacity == Opacity::Unknown) {
    const Image& texels = Decoded();
    bool opaque = true;
    // Alpha is the fourth byte of each texel, hence the start at 3 and the step of 4; the scan
    // ends at the first value other than 255.
    for (std::size_t i = 3; i < texels.pixels.size() && opaque; i += 4) opaque = texels.pixels[i] == 255;
    opacity = opaque ? Opacity::Opaque : Opacity::NotOpaque;
  }
  return opacity == Opacity::Opaque;
}

void Texture::SetPixel(int x, int y, Color color) {
  Decoded();
  opacity = Opacity::Unknown;
  if (image.Contains(x, y)) image.SetPixel(x, y, color);
}

std::vector<Color> Texture::GetPixels() const {
  const Image& image = Decoded();
  std::vector<Color> colors;
  colors.reserve(static_cast<std::size_t>(image.width) * image.height);
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) colors.push_back(image.GetPixel(x, y));
  }
  return colors;
}

bool Texture::SetPixels(std::span<const Color> colors) {
  if (colors.size() != static_cast<std::size_t>(image.width) * image.height) return false;
  // Every texel is about to be replaced, yet this is still needed: it allocates the pixels and
  // clears `pendingFile`, or a later decode would overwrite the new texels.
  Decoded();
  opacity = Opacity::Unknown;
  std::size_t i = 0;
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) image.SetPixel(x, y, colors[i++]);
  }
  return true;
}

void Texture::Apply() {
  // Without a live context the flag stays set, and the next Bind() does the upload.
  uploadPending = true;
  if (gl::LiveContext() != 0) Upload();
}

void Texture::Upload() {
  Decoded();
  if (!gl::IsLive(context)) {
    GLuint id = 0;
    glGenTextures(1, &id);
    handle = id;
    context = gl::LiveContext();
    glBindTexture(GL_TEXTURE_2D, handle);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 image.pixels.data());
  } else {
    // Reuses the storage that glTexImage2D allocated, which relies on the image having kept its
    // size since then.
    glBindTexture(GL_TEXTURE_2D, handle);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, image.width, image.height, GL_RGBA, GL_UNSIGNED_BYTE, image.pixels.data());
  }
  uploadPending = false;
}

void Texture::Bind(int unit) {
  // The unit is selected first because Upload() also binds to whichever unit is active.
  glActiveTexture(GL_TEXTURE0 + unit);
  if (uploadPending || !gl::IsLive(context)) Upload();
  glBindTexture(GL_TEXTURE_2D, handle);
  const GLint glFilter = filter == TextureFilter::Point ? GL_NEAREST : GL_LINEAR;
  const GLint glWrap = wrap == TextureWrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  // Set on each bind, so a change to the public `filter` or `wrap` takes effect without Apply().
  // GL's default minifying filter expects mipmaps, which are not made here.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, glFilter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, glFilter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, glWrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, glWrap);
}

const std::shared_ptr<Texture>& WhiteTexture() {
  static const std::shared_ptr<Texture> white = std::make_shared<Texture>(1, 1, Color(1, 1, 1, 1));
  return white;
}

}  // namespace engine
