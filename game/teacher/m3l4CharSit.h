// The seated teacher of the mode 3 level 4 final cut scene: she takes her book from the
// table, and the spider under it is in her hand a second later.
#pragma once

#include "engine/core/Behaviour.h"

namespace game {

class m3l4CharSit : public engine::Behaviour {
    ENGINE_CLASS(m3l4CharSit)
public:
    static void bind(engine::ClassBuilder<m3l4CharSit>& c);

    void start() override;

    engine::SceneObject *bookinHand = nullptr, *BookOnTable = nullptr;
    engine::SceneObject *spiderinHand = nullptr, *spiderOnTable = nullptr;

private:
    engine::Routine PickPaper();
};

} // namespace game
