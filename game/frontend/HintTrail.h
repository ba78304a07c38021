// What a bought hint shows in the house: a trail of markers on the walkable floor from the
// player to the level's item, with a marker over the item; once the item is taken (hidden),
// the trail leads to its target instead. The trail follows the player as they walk.
#pragma once

#include "engine/core/Behaviour.h"

#include <vector>

namespace game {

class HintTrail : public engine::Behaviour {
    ENGINE_CLASS(HintTrail)
public:
    static void bind(engine::ClassBuilder<HintTrail>& c);

    void start() override;
    void update() override;

    engine::SceneObject* player = nullptr;
    engine::SceneObject* item = nullptr;
    engine::SceneObject* target = nullptr;
    engine::SceneObject* item_marker = nullptr;   // hangs over the item until it is taken
    engine::SceneObject* target_marker = nullptr; // hangs over the target
    std::vector<engine::SceneObject*> markers;    // laid along the way, nearest first
    float spacing = 0.8f;                         // metres between markers
    float every = 0.5f;                           // seconds between two layings of the trail
    float height = 0.9f;                          // of the markers over their objects

private:
    void lay();
    double since_ = 0;
};

} // namespace game
