/*
 * Wraps one framebuffer object with a colour texture and a depth renderbuffer, and binds, reads
 * back and copies its image. The constructor notes which GL context is live, and the destructor
 * frees the GL objects only while that one still is. Bind and ReadPixels leave this target bound,
 * while the two copies end with framebuffer 0 bound, so a caller that goes on drawing into a
 * target after a copy must bind it again.
 */
#include "engine/render/RenderTarget.h"

#include <algorithm>
#include <stdexcept>

#include "engine/render/Gl.h"

namespace engine {

// Sizes below 1 are raised to 1, so 0x5 makes a 1x5 target. In the body, this->width is the raised
// size, while plain width is the parameter as asked for, which is what the error message shows.
RenderTarget::RenderTarget(int width, int height) : width(std::max(width, 1)), height(std::max(height, 1)) {
  context = gl::LiveContext();
  GLuint ids[1];
  glGenTextures(1, ids);
  color = ids[0];
  glBindTexture(GL_TEXTURE_2D, color);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, this->width, this->height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  // Keeps linear sampling at an edge from blending in pixels of the opposite edge.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glGenRenderbuffers(1, ids);
  depth = ids[0];
  glBindRenderbuffer(GL_RENDERBUFFER, depth);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, this->width, this->height);
  glGenFramebuffers(1, ids);
  framebuffer = ids[0];
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color, 0);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
    throw std::runtime_error("render target " + std::to_string(width) + "x" + std::to_string(height) +
                             " is not complete");
}

RenderTarget::~RenderTarget() {
  // GL names mean something only within their context; once it has ended, the same numbers could
  // belong to objects of a newer one.
  if (!gl::IsLive(context)) return;
  GLuint ids[1] = {framebuffer};
  glDeleteFramebuffers(1, ids);
  ids[0] = depth;
  glDeleteRenderbuffers(1, ids);
  ids[0] = color;
  glDeleteTextures(1, ids);
}

void RenderTarget::Bind() const {
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  glViewport(0, 0, width, height);
}

void RenderTarget::BindColor(int unit) const {
  glActiveTexture(GL_TEXTURE0 + unit);
  glBindTexture(GL_TEXTURE_2D, color);
}

Image RenderTarget::ReadPixels() const {
  Image image(width, height);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, image.pixels.data());
  return image;
}

void RenderTarget::CopyTo(const RenderTarget& destination) const {
  glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, destination.framebuffer);
  // Equal sizes map pixel to pixel, so nearest keeps the values exact; linear smooths a scaled
  // copy.
  glBlitFramebuffer(0, 0, width, height, 0, 0, destination.width, destination.height, GL_COLOR_BUFFER_BIT,
                    width == destination.width && height == destination.height ? GL_NEAREST : GL_LINEAR);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void RenderTarget::CopyRectTo(const RenderTarget& destination, int x, int y, int rectWidth, int rectHeight) const {
  glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, destination.framebuffer);
  // Source and destination rectangles are the same, so nothing is scaled or moved.
  glBlitFramebuffer(x, y, x + rectWidth, y + rectHeight, x, y, x + rectWidth, y + rectHeight, GL_COLOR_BUFFER_BIT,
                    GL_NEAREST);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace engine
