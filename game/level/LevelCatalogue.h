// The levels, one record each: what the level manager types, shows and stores, what the
// level selection, the hint shop, the level end and the player's exit read of it, and where
// its things stand in `game_play` (scenes/levels/m{mode}l{level}.json puts them there). The
// modes and their level counts follow from the records.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace engine {
class Scene;
class SceneObject;
} // namespace engine

namespace n_level_handeling {

// An object the level manager switches for one level besides its content and cut scene.
struct LevelSwitch {
    enum class When {
        set_up,     // at set-up, to `on`
        first_play, // at set-up: shown while the level's intro has not been seen, else hidden
        play,       // by ShowPlayer, to `on`, after the intro is stored as seen
    };
    When when;
    const char* path;
    bool on = true;
};

struct LevelRow {
    int mode;
    int level;
    const char* task_line;
    const char* hint_line; // typed by ShowPlayer
    double cut_scene_seconds;

    // Paths in `game_play`, resolved and checked when it starts.
    const char* content;    // shown after OK
    const char* start_mark; // the player's position and rotation at set-up
    const char* cut_scene;  // the intro, shown after OK for its length
    const char* patrol;     // the teacher's walk: shown by ShowPlayer, hidden at the win
    const char* ending;     // the final cut scene, shown at the exit once the prank is done
    const char* caught;     // what a patrol shows where it catches the player
    std::vector<LevelSwitch> switches;

    bool* win_flag;        // Player's class-level flag that the level's last item step raises
    double ending_seconds; // "load_next" after the exit; 0: the ending's own script ends it

    // Its keys are built from its numbers (game/profile/ProfileKeys.h): the intro seen, the
    // hints bought, the videos still to watch.
    int hint_prices;  // which of the hint shop's price lists: hint1_val .. hint4_val
    const char* hint; // the hint's object, shown when one is bought

    // Opening the level early by videos: the counter's first value and the ShowAd number its
    // offer in the level list is bound to. Level 1 of a mode has none (0).
    std::int32_t first_videos = 0;
    int video_button = -1;
};

std::span<const LevelRow> level_catalogue();
const LevelRow* find_level(int mode, int level);

// The modes, in order, each with its levels 1..count.
struct ModeInfo {
    int mode;
    int levels;
};
std::vector<ModeInfo> modes();
// 0 for a mode without levels.
int level_count(int mode);

// A record's objects in a scene.
struct LevelObjects {
    engine::SceneObject* content = nullptr;
    engine::SceneObject* start_mark = nullptr;
    engine::SceneObject* cut_scene = nullptr;
    engine::SceneObject* patrol = nullptr;
    engine::SceneObject* ending = nullptr;
    engine::SceneObject* caught = nullptr;
    std::vector<engine::SceneObject*> switches; // in the record's order
};

// Every path of the record found in the scene; throws engine::SceneError naming the scene,
// the level, the role and the path of each one that is not there.
LevelObjects resolve_level(const engine::Scene& scene, const LevelRow& row);
// One object of a record, `role` naming it in the error ("ending").
engine::SceneObject& level_object(const engine::Scene& scene, const LevelRow& row, const char* role,
                                  const char* path);
// The same check for every record at once.
void check_catalogue(const engine::Scene& scene);

// For tests: a record added to the catalogue while the returned guard lives (one at a time).
class ExtraLevel {
public:
    explicit ExtraLevel(LevelRow row);
    ~ExtraLevel();
    ExtraLevel(const ExtraLevel&) = delete;
    ExtraLevel& operator=(const ExtraLevel&) = delete;
};

} // namespace n_level_handeling
