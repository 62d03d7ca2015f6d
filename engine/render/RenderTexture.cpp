#include "engine/render/RenderTexture.h"

#include "engine/render/Blit.h"

namespace engine {

void Blit(RenderTexture& source, RenderTexture& destination, Material& material) {
  engine::Blit(source.Target(), destination.Target(), material);
}

void Blit(RenderTexture& source, RenderTexture& destination) { source.Target().CopyTo(destination.Target()); }

}  // namespace engine
