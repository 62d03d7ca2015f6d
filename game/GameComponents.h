// Registers the game's component types and data assets with the engine.
#pragma once

void RegisterGameComponents();
