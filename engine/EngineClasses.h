// Registers the engine's own component classes (UI, audio, ...) for the scene files.
#pragma once

namespace engine {
void register_engine_classes();
} // namespace engine
