// What scene objects and their components ask of the scene that holds them: the engine, a
// list of what changed for the physics world, a count of activity flips, and word of an
// object waking or going to sleep. The scene (engine/scene) is the one host; the objects see
// it only through this.
#pragma once

#include <cstdint>
#include <vector>

namespace engine {

class Component;
class Engine;
class Scene;
class SceneObject;

class ObjectHost {
public:
    ObjectHost(const ObjectHost&) = delete;
    ObjectHost& operator=(const ObjectHost&) = delete;
    virtual ~ObjectHost() = default;

    Engine& engine() const { return engine_; }
    // Counts the flips of an object's activity and of a component's enabled flag: while it
    // stands still, no behaviour has become live.
    std::uint64_t liveness_version() const { return liveness_version_; }

protected:
    // `self` is the host itself, as the scene it is.
    ObjectHost(Engine& engine, Scene& self) : engine_(engine), self_(self) {}

    virtual void became_active(SceneObject& object) = 0;
    virtual void became_inactive(SceneObject& object) = 0;

    // Listed once each until the scene hands them on.
    std::vector<SceneObject*> changed_;

private:
    friend class Component;
    friend class SceneObject;

    Engine& engine_;
    Scene& self_;
    std::uint64_t liveness_version_ = 0;
};

} // namespace engine
