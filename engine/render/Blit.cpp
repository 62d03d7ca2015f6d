/*
 * Draws one render target into another with a single large triangle per material pass, over the
 * whole destination or inside given rectangles. Both entry points refuse unusable input first,
 * then set the GL state, run the shared pass loop and put the state back. The triangle's vertex
 * array is kept between calls and built again when its GL context is gone.
 */
#include "engine/render/Blit.h"

#include "engine/render/DrawListRenderer.h"
#include "engine/render/Gl.h"

namespace engine {
namespace {

// One triangle covering the clip square: (-1,-1), (3,-1), (-1,3), texture coordinates to match.
void BindFullScreenTriangle() {
  // Kept between calls, along with the context they were made in: GL names mean nothing in another
  // context.
  static unsigned vertexArray = 0, vertexBuffer = 0, context = 0;
  if (!gl::IsLive(context)) {
    // Five floats a vertex: position x, y, z, then texture u, v. Position 3 pairs with texture
    // coordinate 2, so at the right clip edge, x = 1, halfway from -1 to 3, u is 1 and the image
    // fits the visible square exactly.
    const float vertices[] = {-1, -1, 0, 0, 0, 3, -1, 0, 2, 0, -1, 3, 0, 0, 2};
    GLuint id = 0;
    glGenVertexArrays(1, &id);
    vertexArray = id;
    glBindVertexArray(vertexArray);
    glGenBuffers(1, &id);
    vertexBuffer = id;
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, sizeof vertices, vertices, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    // Records the buffer bound now in the vertex array, so the buffer must be bound first. The
    // stride is 20 bytes, and the texture coordinates start at byte 12.
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 5 * sizeof(float), nullptr);
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, 5 * sizeof(float),
                          reinterpret_cast<const void*>(3 * sizeof(float)));
    // Stored last, once the objects exist, so that the next call finds them usable and skips the
    // set-up.
    context = gl::LiveContext();
  }
  glBindVertexArray(vertexArray);
  // With their arrays off, attributes 1 and 3 take the constant values set below. Those constants
  // belong to the context, not to the vertex array, and other draws change them, so they are set
  // on each call.
  glDisableVertexAttribArray(1);
  glDisableVertexAttribArray(3);
  glVertexAttrib3f(1, 0, 0, -1);
  glVertexAttrib4f(3, 1, 1, 1, 1);
}

// Must come before DrawPasses, which relies on the destination and the triangle being bound.
void BeginImageDraw(RenderTarget& destination) {
  destination.Bind();
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  BindFullScreenTriangle();
}

// Scissoring and a closed depth mask would also limit a later glClear, so both are undone here.
// The depth test and culling stay off; DrawListRenderer::Draw sets both for itself.
void EndImageDraw() {
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
  glBindVertexArray(0);
}

// Every pass of `material` over `source`, once per rectangle of `rects` (scissored), or once
// over the whole destination when `rects` is null.
void DrawPasses(const RenderTarget& source, Material& material, const std::span<const PixelRect>* rects) {
  if (!material.GetShader()) return;
  // Each pass reads the same source, not the output of the pass before it; passes combine only in
  // the destination, through blending or by overwriting.
  for (int i = 0; i < material.GetShader()->PassCount(); ++i) {
    ShaderPass* pass = material.GetShader()->PreparePass(i);
    if (!pass) continue;
    // glUniform calls write to the program in use, so this comes before the uniforms are set.
    glUseProgram(pass->program);
    material.BindUniforms(*pass, MainImage{nullptr, &source});
    // The location is negative when the shader has no such uniform. A 200 by 100 source gives
    // (0.005, 0.01, 200, 100).
    if (int location = pass->Location("uTexelSize"); location >= 0) {
      const float w = static_cast<float>(source.Width()), h = static_cast<float>(source.Height());
      glUniform4f(location, 1 / w, 1 / h, w, h);
    }
    ApplyBlend(pass->source.blend, PassBlend::Off);
    if (!rects) {
      glDisable(GL_SCISSOR_TEST);
      glDrawArrays(GL_TRIANGLES, 0, 3);
      continue;
    }
    glEnable(GL_SCISSOR_TEST);
    // A pass finishes all its rectangles before the next pass starts, so its uniforms are set
    // once. Where rectangles overlap, the pass draws twice, which shows if it blends.
    for (const PixelRect& rect : *rects) {
      glScissor(rect.x, rect.y, rect.width, rect.height);
      glDrawArrays(GL_TRIANGLES, 0, 3);
    }
  }
}

}  // namespace

void Blit(const RenderTarget& source, RenderTarget& destination, Material& material) {
  // Reading a texture while drawing into it is undefined in GL, so a target is not drawn onto
  // itself. The test compares addresses only.
  if (!material.GetShader() || &source == &destination) return;
  BeginImageDraw(destination);
  DrawPasses(source, material, nullptr);
  EndImageDraw();
}

void BlitInside(const RenderTarget& source, RenderTarget& destination, Material& material,
                std::span<const PixelRect> rects) {
  // An empty list leaves the destination untouched; the whole-image draw is asked for by a null
  // pointer, not by an empty span.
  if (!material.GetShader() || &source == &destination || rects.empty()) return;
  BeginImageDraw(destination);
  DrawPasses(source, material, &rects);
  EndImageDraw();
}

}  // namespace engine
