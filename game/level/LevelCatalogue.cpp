/*
 * Holds the table of levels and answers questions about it: a level by its numbers, the modes with
 * their level counts, and the scene objects a row's paths lead to. The lookups all read the one
 * vector behind rows(), so a row added there is seen by each of them with no other list to update.
 * Paths are plain text until resolve_level() or level_object() looks them up in a scene, and a
 * path that leads nowhere becomes a SceneError. ExtraLevel changes the vector while it lives, so
 * pointers and spans into the table must not be kept across its creation or destruction.
 */
#include "game/level/LevelCatalogue.h"

#include "engine/scene/Scene.h"
#include "engine/scene/SceneLoader.h"
#include "game/level/Player.h"

#include <algorithm>
#include <optional>

namespace n_level_handeling {

namespace {

using P = game::Player;
using W = LevelSwitch::When;

// Gives write access to the table, which ExtraLevel needs; callers outside this file get const
// views. The vector is built on the first call.
std::vector<LevelRow>& rows() {
    // Designated initialisers must keep the order in which LevelRow declares its fields. Fields
    // left out take their defaults: a switch without a third value turns its object on, and a
    // first level without video fields gets 0 and -1. `win_flag` stores the address of a static
    // Player flag, so a reader sees its current value, not the one it had when the table was
    // built.
    static std::vector<LevelRow> levels = {
        {.mode = 1,
         .level = 1,
         .task_line = "Find Mouse Trap And Place On The Teacher Table",
         .hint_line = "You Have To Find Mouse Trap Form Teacher Cup Board",
         .cut_scene_seconds = 16,
         .content = "/Levels/M1L1",
         .start_mark = "/StartMarks/M1L1",
         .cut_scene = "/CutScenes/l1_cut_scene",
         // Her walk is part of the level's content: it starts when the content shows.
         .patrol = "/Levels/M1L1/l1_char_Walk",
         .ending = "/FinalCutScenes/cut_scene_on",
         .caught = "/CaughtScenes/l1_caught",
         .switches = {{W::first_play, "/LevelObjects/l1Arrow"},
                      {W::first_play, "/LevelObjects/l1Star"}},
         .win_flag = &P::is_ratTrap_placed,
         .ending_seconds = 0,
         .hint_prices = 1,
         .hint = "/HUD/HintShop/Hints/M1L1"},
        {.mode = 1,
         .level = 2,
         .task_line = "Find Salt Shaker And Ruin Madam Breakfast By Mixing Salt In Bowl",
         .hint_line = "You Have To Find Salt Trash From Kitch From Top",
         .cut_scene_seconds = 27,
         .content = "/Levels/M1L2",
         .start_mark = "/StartMarks/M1L2",
         .cut_scene = "/CutScenes/l2_cut_scene",
         .patrol = "/TeacherWalks/l2_teacher_walk",
         .ending = "/FinalCutScenes/l2_finalCutScene",
         .caught = "/CaughtScenes/l2_caught",
         // The level's bowl is hidden through the intro until her own is set down; a skipped
         // intro leaves it on the table all the same.
         .switches = {{W::play, "/Levels/M1L2/bowl"}},
         .win_flag = &P::is_saltMixed,
         .ending_seconds = 38,
         .hint_prices = 2,
         .hint = "/HUD/HintShop/Hints/M1L2",
         .first_videos = 3,
         .video_button = 0},
        {.mode = 1,
         .level = 3,
         .task_line = "Its Time For Horror Show.. Find Hammer And Brak Madam TV By Hammer",
         .hint_line = "You Have To Find Hammer From The Ground",
         .cut_scene_seconds = 15,
         .content = "/Levels/M1L3",
         .start_mark = "/StartMarks/M1L3",
         .cut_scene = "/CutScenes/l3_cut_scene",
         .patrol = "/TeacherWalks/l3_teacher_walk",
         .ending = "/FinalCutScenes/l3_finalCutScene",
         .caught = "/CaughtScenes/l3_caught",
         .switches = {},
         .win_flag = &P::is_tvBreak,
         .ending_seconds = 12,
         .hint_prices = 3,
         .hint = "/HUD/HintShop/Hints/M1L3",
         .first_videos = 5,
         .video_button = 1},
        {.mode = 2,
         .level = 1,
         .task_line = "Find Hammer To Unlock Door, Pick Up Mam Dress And Run Away",
         .hint_line = "You Have To Find Hammer Form The Garden",
         .cut_scene_seconds = 12,
         .content = "/Levels/M2L1",
         .start_mark = "/StartMarks/M2L1",
         .cut_scene = "/CutScenes/M2l1_cut_scene",
         .patrol = "/TeacherWalks/M2l1_teacher_walk",
         .ending = "/FinalCutScenes/M2_l1_finalCutScene",
         .caught = "/CaughtScenes/M2l1_caught",
         .switches = {{W::set_up, "/LevelObjects/M2_DoorLock"}},
         .win_flag = &P::is_dressPicked,
         .ending_seconds = 22,
         .hint_prices = 1,
         .hint = "/HUD/HintShop/Hints/M2L1"},
        {.mode = 2,
         .level = 2,
         .task_line = "Find Red Chilli Bottle And Mixed It In Mam Pizza",
         .hint_line = "You Have To Find Red Chilli Bottle From First Floar Kitchen",
         .cut_scene_seconds = 17,
         .content = "/Levels/M2L2",
         .start_mark = "/StartMarks/M2L2",
         .cut_scene = "/CutScenes/M2l2_cut_scene",
         .patrol = "/TeacherWalks/M2l2_teacher_walk",
         .ending = "/FinalCutScenes/M2_l2_finalCutScene",
         .caught = "/CaughtScenes/M2l2_caught",
         // The pizza moves to the table on every play.
         .switches = {{W::play, "/LevelObjects/pizza_on_shelf", false},
                      {W::play, "/LevelObjects/pizza_on_table"}},
         .win_flag = &P::is_chilliMixed,
         .ending_seconds = 22,
         .hint_prices = 2,
         .hint = "/HUD/HintShop/Hints/M2L2",
         .first_videos = 4,
         .video_button = 3},
        {.mode = 2,
         .level = 3,
         .task_line = "Find Oil Bottle And Drop Oil Out Of Madam Room",
         .hint_line = "You Have To Find Oil Bottle From First Floar At Corner",
         .cut_scene_seconds = 27,
         .content = "/Levels/M2L3",
         .start_mark = "/StartMarks/M2L3",
         .cut_scene = "/CutScenes/M2l3_cut_scene",
         .patrol = "/TeacherWalks/M2l3_teacher_walk",
         .ending = "/FinalCutScenes/M2_l3_finalCutScene",
         .caught = "/CaughtScenes/M2l3_caught",
         .switches = {{W::play, "/LevelObjects/M2l3_particle"}},
         .win_flag = &P::is_oilDroped,
         .ending_seconds = 12,
         .hint_prices = 3,
         .hint = "/HUD/HintShop/Hints/M2L3",
         .first_videos = 6,
         .video_button = 4},
        {.mode = 3,
         .level = 1,
         .task_line = "Find Pin From Ground And Place On Madam Sofa At Top",
         .hint_line = "Fin Pin From Ground Floar",
         .cut_scene_seconds = 18,
         .content = "/Levels/M3L1",
         .start_mark = "/StartMarks/M3L1",
         .cut_scene = "/M3CutScenes/M3l1_cut_scene",
         .patrol = "/M3TeacherWalks/M3l1_teacher_walk",
         .ending = "/M3FinalCutScenes/M3_l1_finalCutScene",
         .caught = "/M3CaughtScenes/m3l1_caught",
         .switches = {},
         .win_flag = &P::is_pilloPlaced,
         .ending_seconds = 15,
         .hint_prices = 1,
         .hint = "/HUD/HintShop/Hints/M3L1"},
        {.mode = 3,
         .level = 2,
         .task_line = "Free The Cat That Madam Has Lock Up",
         .hint_line = "You Have To Find Hammer From Sport Room On Ground Floar",
         .cut_scene_seconds = 16,
         .content = "/Levels/M3L2",
         .start_mark = "/StartMarks/M3L2",
         .cut_scene = "/M3CutScenes/M3l2_cut_scene",
         .patrol = "/M3TeacherWalks/M3l2_teacher_walk",
         .ending = "/M3FinalCutScenes/M3_l2_finalCutScene",
         .caught = "/M3CaughtScenes/m3l2_caught",
         .switches = {},
         .win_flag = &P::is_catPicked,
         .ending_seconds = 15,
         .hint_prices = 2,
         .hint = "/HUD/HintShop/Hints/M3L2",
         .first_videos = 6,
         .video_button = 5},
        {.mode = 3,
         .level = 3,
         .task_line = "Its a Time To Ruin Miss Birthday. Blow Up Her Cake And Enjoy The Fireworks",
         .hint_line = "You Have To Find Spark From Ground Floar",
         .cut_scene_seconds = 15,
         .content = "/Levels/M3L3",
         .start_mark = "/StartMarks/M3L3",
         .cut_scene = "/M3CutScenes/M3l3_cut_scene",
         .patrol = "/M3TeacherWalks/M3l3_teacher_walk",
         .ending = "/M3FinalCutScenes/M3_l3_finalCutScene",
         .caught = "/M3CaughtScenes/m3l3_caught",
         .switches = {{W::play, "/LevelObjects/M2l3_particle"},
                      {W::play, "/LevelObjects/cake_onTable"}},
         .win_flag = &P::is_SparklePlaced,
         .ending_seconds = 19,
         .hint_prices = 3,
         .hint = "/HUD/HintShop/Hints/M3L3",
         .first_videos = 9,
         .video_button = 6},
        {.mode = 3,
         .level = 4,
         .task_line = "To Teach Lesson Place A Spider On Madam Books",
         .hint_line = "You Have To Find Gloves From Sports Room",
         .cut_scene_seconds = 12,
         .content = "/Levels/M3L4",
         .start_mark = "/StartMarks/M3L4",
         .cut_scene = "/M3CutScenes/M3l4_cut_scene",
         .patrol = "/M3TeacherWalks/M3l4_teacher_walk",
         .ending = "/M3FinalCutScenes/M3_l4_finalCutScene",
         .caught = "/M3CaughtScenes/m3l4_caught",
         .switches = {{W::play, "/LevelObjects/M2l3_particle"},
                      {W::play, "/LevelObjects/cake_onTable"}},
         .win_flag = &P::is_bookPlaced,
         .ending_seconds = 20,
         .hint_prices = 4,
         .hint = "/HUD/HintShop/Hints/M3L4",
         .first_videos = 12,
         .video_button = 7},
    };
    return levels;
}

// "game_play: mode 2 level 3: cut scene: no object at "/CutScenes/x""
std::string missing(const engine::Scene& scene, const LevelRow& row, const char* role,
                    const char* path) {
    // A null path is printed as empty quotes, because appending a null character pointer to a
    // std::string is undefined behaviour.
    return scene.name() + ": mode " + std::to_string(row.mode) + " level " +
           std::to_string(row.level) + ": " + role + ": no object at \"" + (path ? path : "") +
           "\"";
}

} // namespace

// The span looks straight into the vector and copies nothing; it is stale as soon as a row is
// added or removed.
std::span<const LevelRow> level_catalogue() {
    return rows();
}

// Returns the first row with both numbers, or null when there is none, so callers must test the
// result. With duplicate numbers the later row is never found here.
const LevelRow* find_level(int mode, int level) {
    for (const LevelRow& row : rows())
        if (row.mode == mode && row.level == level) return &row;
    return nullptr;
}

// Derives the modes from the rows on each call, so they follow an extra level at once. The ten
// built-in rows give {1, 3}, {2, 3} and {3, 4}. Modes come out in order of first appearance, not
// sorted, so the table's own order has to be ascending.
std::vector<ModeInfo> modes() {
    std::vector<ModeInfo> out;
    for (const LevelRow& row : rows()) {
        // A linear search is enough for a handful of modes, and it lets the rows of one mode stand
        // apart in the table.
        auto it = std::find_if(out.begin(), out.end(),
                               [&](const ModeInfo& m) { return m.mode == row.mode; });
        // The first row of a mode opens its entry and later rows can only raise the count. The
        // count is the highest level number, not the number of rows: levels 1 and 3 alone would
        // give 3, so a mode's levels must run from 1 without gaps.
        if (it == out.end())
            out.push_back({row.mode, row.level});
        else
            it->levels = std::max(it->levels, row.level);
    }
    return out;
}

int level_count(int mode) {
    for (const ModeInfo& m : modes())
        if (m.mode == mode) return m.levels;
    return 0;
}

// For a caller that needs one object now: it throws at the first miss, while resolve_level()
// gathers the misses of a whole row. The reference returned is never null, and a null path counts
// as a miss.
engine::SceneObject& level_object(const engine::Scene& scene, const LevelRow& row, const char* role,
                                  const char* path) {
    engine::SceneObject* o = path ? scene.at_path(path) : nullptr;
    if (!o) throw engine::SceneError(missing(scene, row, role, path));
    return *o;
}

// Looks up each path of the row before it reports anything, so one exception names all the misses.
// A row whose patrol and ending are both absent gives a message of two lines. Nothing in the scene
// is changed, and a half-filled result is never returned.
LevelObjects resolve_level(const engine::Scene& scene, const LevelRow& row) {
    std::string faults;
    // Returns null on a miss instead of throwing, which lets the remaining lookups go on; the null
    // is kept out of callers' hands by the throw at the end.
    const auto find = [&](const char* role, const char* path) -> engine::SceneObject* {
        engine::SceneObject* o = path ? scene.at_path(path) : nullptr;
        // The line break goes before each message but the first, so the text neither starts nor
        // ends with an empty line.
        if (!o) faults += (faults.empty() ? "" : "\n") + missing(scene, row, role, path);
        return o;
    };
    LevelObjects o;
    o.content = find("content", row.content);
    o.start_mark = find("start mark", row.start_mark);
    o.cut_scene = find("cut scene", row.cut_scene);
    o.patrol = find("patrol", row.patrol);
    o.ending = find("ending", row.ending);
    o.caught = find("caught scene", row.caught);
    // One entry is pushed per switch, found or not, so entry i of the result belongs to switch i
    // of the row.
    for (const LevelSwitch& s : row.switches)
        o.switches.push_back(find("switched object", s.path));
    if (!faults.empty()) throw engine::SceneError(faults);
    return o;
}

// Resolves the rows only for their errors and drops the objects. The catch inside the loop keeps
// one bad row from hiding the faults of the next; exceptions of other types pass through at once.
void check_catalogue(const engine::Scene& scene) {
    std::string faults;
    for (const LevelRow& row : rows()) {
        try {
            resolve_level(scene, row);
        } catch (const engine::SceneError& e) {
            // A row's message may itself hold several lines: two misses in one row and one in
            // another add up to three lines in the final error.
            faults += std::string(faults.empty() ? "" : "\n") + e.what();
        }
    }
    if (!faults.empty()) throw engine::SceneError(faults);
}

namespace {
// Position of the added row, empty while no ExtraLevel lives. An index stays valid when the vector
// reallocates, which a pointer to the row would not.
std::optional<std::size_t>& extra_slot() {
    static std::optional<std::size_t> at;
    return at;
}
} // namespace

// The row goes to the end, at index 10 after the ten built-in ones, so a built-in row with the
// same mode and level is found before it. With a new highest level it also raises its mode's count
// in modes().
ExtraLevel::ExtraLevel(LevelRow row) {
    // Thrown before anything is changed, and a constructor that throws gets no destructor call, so
    // the first guard and its row are left untouched.
    if (extra_slot()) throw std::logic_error("one extra level at a time");
    rows().push_back(std::move(row));
    // Set only after the row is in, so that a failed push_back leaves the slot empty and a later
    // guard can still be made.
    extra_slot() = rows().size() - 1;
}

// Removes the row by its stored index and empties the slot, which allows the next guard.
ExtraLevel::~ExtraLevel() {
    // The slot has a value here, since the destructor runs only for an object whose constructor
    // finished.
    rows().erase(rows().begin() + static_cast<std::ptrdiff_t>(*extra_slot()));
    extra_slot().reset();
}

} // namespace n_level_handeling
