#include "engine/scene/Camera.h"

#include "engine/scene/Scene.h"

namespace engine {

void Camera::bind(ClassBuilder<Camera>& c) {
    c.field("fov", &Camera::fov);
    c.field("near_plane", &Camera::near_plane);
    c.field("far_plane", &Camera::far_plane);
    c.field("depth", &Camera::depth);
}

Camera* Camera::active(const Scene& scene) {
    Camera* best = nullptr;
    for (SceneObject* o : scene.objects()) {
        if (!o->active()) continue;
        for (auto& c : o->components())
            if (auto* cam = dynamic_cast<Camera*>(c.get()); cam && cam->enabled())
                if (!best || cam->depth >= best->depth) best = cam;
    }
    return best;
}

} // namespace engine
