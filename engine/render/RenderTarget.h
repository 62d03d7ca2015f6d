// An offscreen image to draw into: an RGBA8 colour texture and a depth buffer of one size.
// The frame, and each image of an image-pass chain, is one of these.
#pragma once

#include "engine/render/Image.h"

namespace engine {

class RenderTarget {
 public:
  /// A width x height target (pixels). Needs a live GL context.
  RenderTarget(int width, int height);
  ~RenderTarget();
  RenderTarget(const RenderTarget&) = delete;
  RenderTarget& operator=(const RenderTarget&) = delete;

  [[nodiscard]] int Width() const { return width; }
  [[nodiscard]] int Height() const { return height; }
  /// Makes this the target of the following draws, with a viewport covering it.
  void Bind() const;
  /// Binds the colour image as a texture on texture unit `unit` (to read it in a later pass).
  void BindColor(int unit) const;
  /// The colour image, read back: RGBA8, bottom row first.
  [[nodiscard]] Image ReadPixels() const;
  /// Copies the colour image into `destination` (scaled when sizes differ).
  void CopyTo(const RenderTarget& destination) const;
  /// Copies the pixels x..x+width-1, y..y+height-1 of the colour image to the same place of
  /// `destination`, unchanged (both of one size; the rectangle inside them).
  void CopyRectTo(const RenderTarget& destination, int x, int y, int rectWidth, int rectHeight) const;

  [[nodiscard]] unsigned Framebuffer() const { return framebuffer; }

 private:
  int width, height;
  unsigned framebuffer = 0, color = 0, depth = 0;
  unsigned context = 0;
};

}  // namespace engine
