/*
 * Swaps the menu's panels and hands the chosen mode to the level list through the profile:
 * selectMode must store it before calling set_btn, which reads it back.
 */
#include "game/frontend/ModeSelection.h"

#include "engine/Engine.h"
#include "game/frontend/level_selection.h"
#include "game/profile/ProfileKeys.h"

namespace game {

void ModeSelection::bind(engine::ClassBuilder<ModeSelection>& c) {
    c.field("mainMenu", &ModeSelection::mainMenu);
    c.field("modeSelection", &ModeSelection::modeSelection);
    c.field("levelSelection", &ModeSelection::levelSelection);
    c.op("selectMode", &ModeSelection::selectMode);
    c.op("backFromModeSelection", &ModeSelection::backFromModeSelection);
}

void ModeSelection::selectMode(int val) {
    engine().profile().set_int(keys::SelectMode, val);
    // Null until a level_selection has woken; its own start() then builds the list from the stored
    // mode.
    if (level_selection* list = level_selection::Instance) list->set_btn();
    levelSelection->set_active(true);
    modeSelection->set_active(false);
}

void ModeSelection::backFromModeSelection() {
    mainMenu->set_active(true);
    modeSelection->set_active(false);
}

} // namespace game
