// The renderer's one include of the OpenGL ES 3.0 API, and the number of the live GL context.
// GL objects remember the context number they were made under; when it is no longer the live
// one (the context was destroyed or replaced) the handle is dead and is made again on next use.
#pragma once

#include <GLES3/gl3.h>

namespace engine::gl {

/// The number of the live GL context, or 0 when none is live.
unsigned LiveContext();

/// True when a GL object made under `context` can still be used.
inline bool IsLive(unsigned context) { return context != 0 && context == LiveContext(); }

/// Called by RenderContext when its context becomes live (a fresh number) or ends (0).
unsigned BeginContext();
void EndContext();

}  // namespace engine::gl
