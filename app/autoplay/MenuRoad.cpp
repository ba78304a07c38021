#include "app/autoplay/MenuRoad.h"

#include "app/autoplay/LevelLoop.h"
#include "app/autoplay/Walkthrough.h"
#include "app/session/Session.h"
#include "engine/ui/Ui.h"
#include "game/GameClasses.h"
#include "game/level/LevelCatalogue.h"
#include "game/profile/ProfileKeys.h"

#include <cstdio>
#include <filesystem>
#include <functional>
#include <optional>
#include <vector>

namespace app {
namespace {

constexpr double kMenuWait = 10;  // for the menu to show after its 6 s of loading
constexpr double kLoadWait = 10;  // from a chosen level to game_play (5 s of loading)
constexpr int kMaxVideos = 20;    // more than any level asks for
constexpr int kFlipsForOffer = 2; // list builds until the wanted offer shows
constexpr int kStarVideo = 2;     // the level selection's video that pays a star

struct ModeLevels {
    int mode;
    std::vector<Walkthrough> levels; // level i + 1
};

// The live, interactable control bound to `Class.operation` (with that argument, when
// given), as a player finds it; null when there is none.
engine::Button* control(const engine::Engine& e, std::string_view cls, std::string_view op,
                        std::optional<int> argument = std::nullopt,
                        std::function<bool(const engine::Button&)> also = {}) {
    for (const engine::SceneObject* o : e.scene().objects()) {
        if (!o->active()) continue;
        auto* b = o->get<engine::Button>();
        if (b && b->enabled() && b->interactable && b->calls(cls, op, argument) &&
            (!also || also(*b)))
            return b;
    }
    return nullptr;
}

// An early-opening offer of the shown list: a video offer (not the star video) or a star one.
bool is_offer_video(const engine::Button& b) {
    for (int arg = 0; arg <= 7; ++arg)
        if (arg != kStarVideo && b.calls("level_selection", "ShowAd", arg)) return true;
    return false;
}

class Road {
public:
    Road(engine::Engine& e, const AutoplayOptions& o, std::ostream& out)
        : e_(e), options_(o), frames_(e, o.fps), say_(out), loop_(e, o.fps, o.seed, out) {}

    // Every mode with walkthroughs, in order; false when a level was lost or stuck.
    bool run(const std::vector<ModeLevels>& modes) {
        e_.load_scene("main_menu");
        frames_.frame();
        bool all_won = true;
        for (const ModeLevels& m : modes) {
            if (!to_level_list(m.mode)) return false;
            if (options_.open_by != OpenBy::none && !opened_) open_early(m.mode);
            if (!choose_level(1)) return false;
            for (std::size_t i = 0; i < m.levels.size(); ++i) {
                loop_.narrator().level(m.mode, static_cast<int>(i) + 1);
                const LevelOutcome o = loop_.play(m.levels[i]);
                all_won = all_won && o.won;
                const bool last = i + 1 == m.levels.size();
                if (!o.won || last) break;
                if (!loop_.next()) return false;
            }
            if (!press("level_end", "menu", "Menu pressed")) return false;
        }
        return all_won;
    }

private:
    double now() const { return engine::ticks_to_seconds(e_.time().now()); }
    void step(const std::string& s) const { say_.plain("menu: " + s); }

    bool until(const std::function<bool()>& holds, double seconds) {
        const double stop = now() + seconds;
        while (!holds()) {
            if (now() >= stop) return false;
            frames_.frame();
        }
        return true;
    }

    bool press(std::string_view cls, std::string_view op, const std::string& what,
               std::optional<int> argument = std::nullopt) {
        engine::Button* b = control(e_, cls, op, argument);
        if (!b) {
            step("stuck: no " + std::string(cls) + "." + std::string(op) + " to press");
            return false;
        }
        b->press();
        step(what);
        frames_.frame();
        return true;
    }

    // From wherever the menu is: its loading panel waited out, Play, the mode.
    bool to_level_list(int mode) {
        if (e_.scene().name() != "main_menu" &&
            !until([&] { return e_.scene().name() == "main_menu"; }, kLoadWait)) {
            step("stuck: no main menu");
            return false;
        }
        const double arrived = now();
        if (!until([&] { return control(e_, "main_UI", "play") != nullptr; }, kMenuWait)) {
            step("stuck: the main menu never showed");
            return false;
        }
        char s[64];
        std::snprintf(s, sizeof s, "main menu shown after %.1f s", now() - arrived);
        step(s);
        // The daily reward panel opens with the menu; a player closes it.
        if (control(e_, "main_UI", "hide_daily_reward"))
            press("main_UI", "hide_daily_reward", "daily reward closed");
        return press("main_UI", "play", "Play pressed") &&
               press("ModeSelection", "selectMode", "mode " + std::to_string(mode) + " chosen",
                     mode);
    }

    bool choose_level(int level) {
        if (!control(e_, "level_selection", "level_select", level)) {
            step("stuck: level " + std::to_string(level) + " is locked");
            return false;
        }
        const double chosen = now();
        if (!press("level_selection", "level_select", "level " + std::to_string(level) + " chosen",
                   level))
            return false;
        if (!until([&] { return e_.scene().name() == "game_play"; }, kLoadWait)) {
            step("stuck: no game_play after the level was chosen");
            return false;
        }
        char s[64];
        std::snprintf(s, sizeof s, "game_play loaded after %.1f s", now() - chosen);
        step(s);
        return true;
    }

    // Back to the main menu and into the mode again: the list is built anew and its offer
    // flips between videos and stars.
    bool rebuild(int mode) {
        return press("level_selection", "back_from_evel_Sel", "Back pressed") &&
               press("main_UI", "play", "Play pressed") &&
               press("ModeSelection", "selectMode", "mode " + std::to_string(mode) + " chosen",
                     mode);
    }

    engine::Button* offer(bool videos) {
        if (videos) return control(e_, "level_selection", "ShowAd", std::nullopt, is_offer_video);
        return control(e_, "level_selection", "buy_star");
    }

    void open_early(int mode) {
        const bool videos = options_.open_by == OpenBy::videos;
        for (int i = 0; i < kFlipsForOffer && !offer(videos) && offer(!videos); ++i)
            if (!rebuild(mode)) return;
        engine::Button* b = offer(videos);
        if (!b) {
            step("no locked level to open in mode " + std::to_string(mode));
            return;
        }
        const engine::SceneObject* offer_object = &b->object();
        if (videos) {
            int watched = 0;
            // The offer goes when its level opens.
            while (offer_object->active() && watched < kMaxVideos) {
                b->press();
                frames_.frame(); // the video's result comes on the next frame
                ++watched;
                step("video " + std::to_string(watched) + " watched to the end");
            }
            opened_ = !offer_object->active();
            if (opened_) step("a level opened by " + std::to_string(watched) + " videos");
            return;
        }
        const int stars = e_.profile().get_int(game::keys::TotalStars);
        b->press();
        frames_.frame();
        opened_ = !offer_object->active();
        if (opened_) {
            step("a level opened by stars (" + std::to_string(stars) + " held, none spent)");
        } else {
            step("too few stars yet (" + std::to_string(stars) + " held)");
            press("level_selection", "hide_pop_up", "pop-up closed");
        }
    }

    engine::Engine& e_;
    const AutoplayOptions& options_;
    FrameDriver frames_;
    Narrator say_;
    LevelLoop loop_;
    bool opened_ = false;
};

} // namespace

int run_menu_road(const AutoplayOptions& options, std::ostream& out, std::ostream& err) {
    game::register_game_classes();
    const std::string scenes = scenes_dir_or_default(options.scenes_dir);
    // The levels that can be played are those with a walkthrough, from level 1 on.
    std::vector<ModeLevels> modes;
    for (const n_level_handeling::ModeInfo& info : n_level_handeling::modes()) {
        const int mode = info.mode;
        ModeLevels m{mode, {}};
        for (int level = 1; level <= info.levels; ++level) {
            const std::string file = walkthrough_file(scenes, mode, level);
            if (!std::filesystem::exists(file)) break;
            WalkthroughResult r = load_walkthrough(file);
            if (!r.walkthrough) {
                err << r.error << "\n";
                return 2;
            }
            m.levels.push_back(std::move(*r.walkthrough));
        }
        if (m.levels.empty())
            out << "menu: mode " << mode << " has no walkthroughs; the road leaves it out"
                << std::endl;
        else
            modes.push_back(std::move(m));
    }

    std::unique_ptr<engine::Engine> engine = autoplay_engine(options, out, err);
    if (!engine) return 2;
    try {
        Road road(*engine, options, out);
        return road.run(modes) ? 0 : 1;
    } catch (const std::exception& e) {
        err << "prankhouse autoplay: " << e.what() << "\n";
        return 2;
    }
}

} // namespace app
