/*
 * Keeps the fixed data of the levels in one constant table, keyed by mode and level, and hands it
 * out whole or row by row. The scene objects are given as pointers to members, not as objects, so
 * the table needs no live scene: the caller applies a row's pointer to its own level_handeling to
 * reach the actual cut scene or teacher.
 */
#include "game/level/LevelCatalogue.h"

namespace n_level_handeling {

namespace {
using L = level_handeling;

// Each pair of mode and level occurs once. Only mode 1, level 1 has a null teacher_walk, so code
// that follows that pointer must test it first.
constexpr LevelRow kLevels[] = {
    {1, 1, "Find Mouse Trap And Place On The Teacher Table", &L::l1_cut_scene, 16, nullptr,
     "You Have To Find Mouse Trap Form Teacher Cup Board", "Level1Skp"},
    {1, 2, "Find Salt Shaker And Ruin Madam Breakfast By Mixing Salt In Bowl", &L::l2_cut_scene, 27,
     &L::l2_teacher_walk, "You Have To Find Salt Trash From Kitch From Top", "Level2Skp"},
    {1, 3, "Its Time For Horror Show.. Find Hammer And Brak Madam TV By Hammer", &L::l3_cut_scene,
     15, &L::l3_teacher_walk, "You Have To Find Hammer From The Ground", "Level3Skp"},
    {2, 1, "Find Hammer To Unlock Door, Pick Up Mam Dress And Run Away", &L::M2l1_cut_scene, 12,
     &L::M2l1_teacher_walk, "You Have To Find Hammer Form The Garden", "M2Level1Skp"},
    {2, 2, "Find Red Chilli Bottle And Mixed It In Mam Pizza", &L::M2l2_cut_scene, 17,
     &L::M2l2_teacher_walk, "You Have To Find Red Chilli Bottle From First Floar Kitchen",
     "M2Level2Skp"},
    {2, 3, "Find Oil Bottle And Drop Oil Out Of Madam Room", &L::M2l3_cut_scene, 27,
     &L::M2l3_teacher_walk, "You Have To Find Oil Bottle From First Floar At Corner",
     "M2Level3Skp"},
    {3, 1, "Find Pin From Ground And Place On Madam Sofa At Top", &L::M3l1_cut_scene, 18,
     &L::M3l1_teacher_walk, "Fin Pin From Ground Floar", "M3Level1Skp"},
    {3, 2, "Free The Cat That Madam Has Lock Up", &L::M3l2_cut_scene, 16, &L::M3l2_teacher_walk,
     "You Have To Find Hammer From Sport Room On Ground Floar", "M3Level2Skp"},
    {3, 3, "Its a Time To Ruin Miss Birthday. Blow Up Her Cake And Enjoy The Fireworks",
     &L::M3l3_cut_scene, 15, &L::M3l3_teacher_walk, "You Have To Find Spark From Ground Floar",
     "M3Level3Skp"},
    {3, 4, "To Teach Lesson Place A Spider On Madam Books", &L::M3l4_cut_scene, 12,
     &L::M3l4_teacher_walk, "You Have To Find Gloves From Sports Room", "M3Level4Skp"},
};
} // namespace

std::span<const LevelRow> level_catalogue() {
    return kLevels;
}

// Searches the rows in turn and returns a pointer into the static table, which stays valid and
// isn't the caller's to free. A pair without a row, such as mode 2, level 4, gives null.
const LevelRow* find_level(int mode, int level) {
    for (const LevelRow& row : kLevels)
        if (row.mode == mode && row.level == level) return &row;
    return nullptr;
}

} // namespace n_level_handeling
