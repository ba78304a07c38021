// A view into the scene. The desktop app draws through the active camera: the live
// camera with the highest `depth` (the last in scene order among equals), looking along
// its object's forward direction.
#pragma once

#include "engine/core/Component.h"

namespace engine {

class Scene;

class Camera : public Component {
    ENGINE_CLASS(Camera)
public:
    static void bind(ClassBuilder<Camera>& c);

    // The camera to draw through, or null when the scene has none live.
    static Camera* active(const Scene& scene);

    float fov = 60.0f;       // vertical, degrees
    float near_plane = 0.1f; // nearer costs the depth precision the house needs
    float far_plane = 200.0f;
    int depth = 0;
};

} // namespace engine
