/*
 * Numbers come from a counter that ending a context does not reset, so a later context gets a
 * different one.
 */
#include "engine/render/Gl.h"

namespace engine::gl {
namespace {
unsigned liveContext = 0;
unsigned lastContext = 0;
}  // namespace

unsigned LiveContext() { return liveContext; }

unsigned BeginContext() {
  liveContext = ++lastContext;
  return liveContext;
}

void EndContext() { liveContext = 0; }

}  // namespace engine::gl
