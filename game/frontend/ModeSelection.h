// The mode selection panel of the main menu: choosing mode 1, 2 or 3 writes it into the
// profile, rebuilds the level list for it and shows the level selection.
#pragma once

#include "engine/core/Behaviour.h"

namespace game {

class ModeSelection : public engine::Behaviour {
    ENGINE_CLASS(ModeSelection)
public:
    static void bind(engine::ClassBuilder<ModeSelection>& c);

    void selectMode(int val);
    void backFromModeSelection();

    engine::SceneObject* mainMenu = nullptr;
    engine::SceneObject* modeSelection = nullptr;
    engine::SceneObject* levelSelection = nullptr;
};

} // namespace game
