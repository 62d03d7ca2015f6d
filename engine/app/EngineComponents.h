// Registers the engine's own component types under the names level files use.
#pragma once

namespace engine {
void RegisterEngineComponents();
}
