// The scene's shapes, sorted for drawing: the still house merged into one vertex list per
// colour, built at scene load and rebuilt only when a still shape appears, goes or changes
// colour; everything that moves drawn one by one; characters drawn as figures.
//
// A shape moves when it or a parent carries an Animator, NavAgent, CharacterMotor or
// Camera, or belongs to the stars; a shape first thought still whose transform changes
// moves from then on.
#pragma once

#include "app/desktop/render/RoomLooks.h"
#include "app/desktop/render/Vertex.h"

#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>
#include <memory>
#include <vector>

namespace engine {
class Scene;
class SceneObject;
class Shape;
} // namespace engine

namespace desktop {

struct ColourBatch {
    glm::vec4 colour;
    // A floor slab (under a "Floors" group): drawn a hair ahead, so where a wall below
    // ends in its plane the floor shows, not the wall's top.
    bool floor = false;
    std::vector<Vertex> vertices;
};

class SceneShapes {
public:
    void reset(const engine::Scene& scene);
    // Re-checks the still shapes; true when the merged lists changed.
    bool refresh();

    const std::vector<ColourBatch>& batches() const { return batches_; }
    // The merged lists, handed over for upload: GL keeps its own copy, and the next reset or
    // change builds them afresh.
    std::vector<ColourBatch> take_batches() { return std::move(batches_); }
    // Live moving shapes, in scene order.
    std::vector<const engine::Shape*> moving() const;
    // Live character shapes, in scene order.
    std::vector<const engine::Shape*> figures() const;
    // The caught scenes' players, active, drawn as a child's figure in place of their shapes.
    std::vector<const engine::SceneObject*> kids() const;
    // The cats (CatFigure), live, drawn as cats in place of their shapes.
    std::vector<const engine::SceneObject*> cats() const;
    std::size_t still_count() const { return still_.size(); }
    // Live still shapes, in scene order.
    std::vector<const engine::Shape*> still() const;

    // An Animator'd capsule named like the teacher.
    static bool is_figure(const engine::Shape& shape);
    // The player a caught scene shows (named so), or one of its shapes.
    static const engine::SceneObject* kid_of(const engine::SceneObject& object);
    // Belongs to the stars, which turn as they wait to be picked.
    static const engine::SceneObject* star_of(const engine::SceneObject& object);

private:
    struct Still {
        const engine::Shape* shape;
        glm::mat4 world;
        glm::vec4 colour;
        bool live;
        bool floor;
    };
    void rebuild();

    std::vector<Still> still_;
    std::vector<const engine::Shape*> moving_, figures_;
    std::vector<const engine::SceneObject*> kids_, cats_;
    std::vector<ColourBatch> batches_;
    std::unique_ptr<RoomLooks> looks_; // of the scene reset from
};

} // namespace desktop
