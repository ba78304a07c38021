// prankhouse: the game's one executable. Plays the game in a window, plays the game's
// scripts headless, and looks after the player's profile. Each subcommand adds its options
// and says what it runs; main parses and runs the chosen one.
#include "app/autoplay/Autoplay.h"
#ifndef PRANKHOUSE_HEADLESS_ONLY // a build without the window (the web headless one)
#include "app/desktop/session/WindowSettings.h"
#include "app/desktop/window/PlayCommand.h"
#endif
#include "app/map/MapCommand.h"
#include "app/playtest/PlaytestRunner.h"
#include "app/profile/ProfileCommand.h"
#include "engine/profile/ProfileLocation.h"

#include <CLI/CLI.hpp>
#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <memory>

namespace {

// A subcommand: its part of the command line, and what runs when it is the one given.
struct Subcommand {
    // Owned by the root CLI::App in main, so it is valid only while that object lives. After
    // parsing it tests true when its subcommand was given, which is how main picks the one to run.
    CLI::App* cli;
    // Gives the process's exit status. It is built before the command line is parsed and called
    // after, so it must reach its options through captures that see the parsed values.
    std::function<int()> run;
};

// CLI11 reads "-1", or a number past 2^64, into an unsigned seed as its largest value: a seed
// is taken only as written, in decimal digits.
const CLI::Validator kSeed(
    [](std::string& text) {
        // Used only to test the range: the validator leaves the text as it is, and CLI11 converts
        // it afterwards.
        std::uint64_t value = 0;
        const char* end = text.data() + text.size();
        const auto [stop, ec] = std::from_chars(text.data(), end, value);
        // from_chars takes no sign for an unsigned value, so "-1" fails at once; "12x" stops
        // before its end; 18446744073709551616, one past the largest, gives an out-of-range error.
        // To CLI11 an empty string means the text is accepted, and any other is the error message.
        return ec == std::errc{} && stop == end && !text.empty()
                   ? std::string()
                   : "a seed is a whole number from 0 to 18446744073709551615, got \"" + text +
                         "\"";
    },
    "SEED");

#ifndef PRANKHOUSE_HEADLESS_ONLY
// "WxH" in decimal digits, each side 1 to the largest the window settings keep.
bool parse_size(const std::string& text, int& width, int& height) {
    // The reading position, shared by both calls of `side`: the second goes on where the first
    // stopped.
    const char* at = text.data();
    const char* end = at + text.size();
    // Reads one number and what must follow it. For "1280x720" the first call reads 1280 and steps
    // over the "x"; the second reads 720 and, with '\0' as its stop, demands the end of the text,
    // so "1280x720p" is refused.
    const auto side = [&](int& value, char stop) {
        const auto [next, ec] = std::from_chars(at, end, value);
        // from_chars does accept a minus sign for an int, so the lower bound is what refuses
        // "-5x720" as well as a side of 0.
        if (ec != std::errc{} || value < 1 || value > desktop::WindowSettings::kMaxSide)
            return false;
        at = next;
        if (stop == '\0') return at == end;
        if (at == end || *at != stop) return false;
        ++at;
        return true;
    };
    // The width must be read first, which && guarantees. On failure the width may already be
    // written: "800x" sets it to 800 and still returns false, so callers use the sizes only after
    // true.
    return side(width, 'x') && side(height, '\0');
}
#endif

// For the options that fall back to the player's own profile. `run` and `autoplay` describe theirs
// separately, since without a file they start from an empty one.
const char* profile_help = "profile store file (default: $PRANKHOUSE_PROFILE, else "
                           "$XDG_DATA_HOME/prankhouse/profile.db)";

// Builds the `run` subcommand before anything is parsed. `profile` is main's own string, still
// empty here; the closure keeps a reference to it and reads it when run.
Subcommand run_command(CLI::App& cli, const std::string& profile) {
    struct Options {
        app::RunOptions run;
        std::vector<std::string> plays;
        std::string clock = "2026-01-01T12:00:00+00:00";
        // Kept apart from the root --profile so that the one given after `run` wins; with neither,
        // the path handed on stays empty.
        std::string run_profile;
    };
    // CLI11 keeps references to these fields and writes them during parsing, long after this
    // function has returned. The closure's copy of the pointer keeps them alive until then.
    auto o = std::make_shared<Options>();
    // These names are aliases of the fields, matched by position: a field added to Options or
    // moved within it must be added or moved here too.
    auto& [run, plays, clock, run_profile] = *o;
    CLI::App* run_cmd = cli.add_subcommand("run", "Play *.play scripts headless and check them");
    run_cmd->add_option("--profile", run_profile,
                        "profile store file (default: a fresh, empty profile per script)");
    run_cmd->add_option("--seed", run.session.seed, "seed of the game's random numbers")
        ->check(kSeed)
        ->capture_default_str();
    run_cmd->add_option("--clock", clock, "local date and time at the first frame (ISO 8601)")
        ->capture_default_str();
    run_cmd->add_option("--fps", run.fps, "frames per second of simulated time")
        ->check(CLI::Range(1, 100000))
        ->capture_default_str();
    run_cmd->add_flag("--log", run.log, "print every log line as [SECONDS] text");
    run_cmd->add_option("files", plays, "playtest scripts")->required();

    // Captures `o` by value to own the options, but `profile` by reference, because its text
    // arrives only with parsing.
    return {run_cmd, [o, &profile] {
                // The time is parsed here rather than by a CLI11 check, so a bad one is reported
                // by this closure, with the same status 2 that main gives for a bad command line.
                auto start = engine::LocalTime::parse(o->clock);
                if (!start) {
                    std::cerr << "prankhouse run: --clock \"" << o->clock
                              << "\" is not an ISO-8601 time\n";
                    return 2;
                }
                o->run.session.clock = *start;
                // In `run`, an explicit file is shared by the scripts; otherwise each starts
                // fresh.
                o->run.session.profile_path = !o->run_profile.empty() ? o->run_profile : profile;
                return app::run_playtests(o->plays, o->run, std::cout);
            }};
}

#ifndef PRANKHOUSE_HEADLESS_ONLY
// Set up like run_command: the options live in a shared block that the closure owns, and the root
// profile is read only when the command runs.
Subcommand play_command(CLI::App& cli, const std::string& profile) {
    struct Options {
        desktop::PlayOptions play;
        std::string size = "1280x720";
    };
    auto o = std::make_shared<Options>();
    auto& [play, size] = *o;
    CLI::App* play_cmd = cli.add_subcommand("play", "Play in a window");
    play_cmd->add_option("--profile", play.profile_path, profile_help);
    play_cmd->add_option("--size", size, "window size WxH")->capture_default_str();
    play_cmd->add_flag("--fullscreen", play.fullscreen, "fill the screen");
    play_cmd->add_flag("--controls", play.show_controls, "show the controls card at the start");
    play_cmd->add_option("--record", play.record,
                         "write the session as a playtest (FILE.play) to replay with run");
    play_cmd->add_option("--mode", play.mode, "mode to start")->check(CLI::Range(1, 3));
    play_cmd->add_option("--level", play.level, "level to start")->check(CLI::Range(1, 4));
    play_cmd->add_option("--scene", play.scene, "open this scene by name (teaser)");
    play_cmd->add_option("--script", play.script, "drive the window with a *.play script");
    play_cmd->add_option("--screenshot", play.screenshots,
                         "write the window to this PNG (repeatable), then exit");
    play_cmd->add_option("--at", play.at,
                         "seconds into the run for each screenshot (default: end of the "
                         "script, or 2 s)");
    play_cmd
        ->add_option("--soak", play.soak_seconds,
                     "for this many seconds, drive the window with seeded random input on a "
                     "fresh profile (scripts/window-soak)")
        ->check(CLI::PositiveNumber);
    play_cmd->add_option("--seed", play.soak_seed, "the seed of --soak's input");
    play_cmd->add_option("--or-demo", play.fallback_demo,
                         "without a display, play this script headless in the terminal");
    play_cmd->add_flag("--or-autoplay", play.fallback_autoplay,
                       "without a display, the game plays itself in the terminal: the levels of "
                       "--mode, or without one the road from the main menu");

    return {play_cmd, [o, &profile, play_cmd] {
                desktop::PlayOptions& p = o->play;
                // Turns the text into numbers before run_play is called, so a bad size ends the
                // command without a window being tried.
                if (!parse_size(o->size, p.width, p.height)) {
                    std::cerr << "prankhouse play: --size \"" << o->size
                              << "\" is not WxH (each side 1 to "
                              << desktop::WindowSettings::kMaxSide << ")\n";
                    return 2;
                }
                // The text alone cannot tell a typed "1280x720" from the default of the same
                // value; the option's count can.
                p.size_given = play_cmd->count("--size") > 0;
                // The option given after `play` wins over the one given before it. If both are
                // empty, the empty path goes on to run_play.
                if (p.profile_path.empty()) p.profile_path = profile;
                return desktop::run_play(p, std::cout, std::cerr);
            }};
}
#endif

// Unlike `run` and `play`, this is not handed the root profile: only a --profile written after
// `autoplay` counts.
Subcommand autoplay_command(CLI::App& cli) {
    auto o = std::make_shared<app::AutoplayOptions>();
    app::AutoplayOptions& autoplay = *o;
    CLI::App* autoplay_cmd =
        cli.add_subcommand("autoplay", "Play levels headless from start to end, as a player would");
    autoplay_cmd
        ->add_option("--mode", autoplay.mode,
                     "the mode whose levels to play (default: all ten levels, mode by mode)")
        ->check(CLI::Range(1, 3));
    autoplay_cmd->add_option("--level", autoplay.level, "only this level of the mode")
        ->check(CLI::Range(1, 4));
    autoplay_cmd
        ->add_option("--seed", autoplay.seed,
                     "seed of the game's random numbers and of the player's choices")
        ->check(kSeed)
        ->capture_default_str();
    autoplay_cmd->add_option("--profile", autoplay.profile_path,
                             "profile store file (default: a fresh, empty profile)");
    autoplay_cmd->add_option("--fps", autoplay.fps, "frames per second of simulated time")
        ->check(CLI::Range(10, 1000))
        ->capture_default_str();
    autoplay_cmd->add_flag("--verbose", autoplay.verbose, "print the game's log lines too");
    CLI::Option* from_menu = autoplay_cmd->add_flag(
        "--from-menu", autoplay.from_menu,
        "from a new profile's main menu: every level with a walkthrough, mode by mode");
    // --from-menu walks through the levels itself, so choosing one as well is a parse error. CLI11
    // looks these options up by name at once, so --mode and --level must have been added before
    // this line.
    from_menu->excludes("--mode")->excludes("--level");
    // The transformer turns the word into its enum value before it is stored, and any other text
    // is a parse error. `needs` refuses the option when --from-menu is not given.
    autoplay_cmd
        ->add_option("--open-by", autoplay.open_by,
                     "with --from-menu: open one locked level early by videos or stars")
        ->transform(CLI::CheckedTransformer(std::map<std::string, app::OpenBy>{
            {"videos", app::OpenBy::videos}, {"stars", app::OpenBy::stars}}))
        ->needs(from_menu);

    return {autoplay_cmd, [o] { return app::run_autoplay(*o, std::cout, std::cerr); }};
}

Subcommand map_command(CLI::App& cli) {
    auto o = std::make_shared<app::MapOptions>();
    app::MapOptions& map = *o;
    CLI::App* map_cmd =
        cli.add_subcommand("map", "Draw one floor of the house, top down, to a PNG");
    map_cmd->add_option("--floor", map.floor, "0 the ground floor, 1 the first floor")
        ->check(CLI::Range(0, 1))
        ->required();
    // CLI11 checks each range on its own, so mode 1 with level 4 passes here; run_map_command
    // knows the levels of each mode and refuses the pair.
    map_cmd->add_option("--mode", map.mode, "with --level: whose items, targets and stars")
        ->check(CLI::Range(1, 3));
    map_cmd->add_option("--level", map.level, "the level of that mode")->check(CLI::Range(1, 4));
    map_cmd->add_option("--out", map.out, "the PNG file to write")->required();

    return {map_cmd, [o] {
                // Zero means not given, since the ranges above start at 1. With --level 2 alone
                // the two tests are true and false, which differ, so the command is refused; both
                // or neither go through.
                if ((o->mode == 0) != (o->level == 0)) {
                    std::cerr << "prankhouse map: --mode and --level go together\n";
                    return 2;
                }
                return app::run_map_command(*o, std::cerr);
            }};
}

// Takes the root's string as non-const and binds its own --profile to it, so the option means the
// same before and after the word `profile`.
Subcommand profile_command(CLI::App& cli, std::string& profile) {
    auto words = std::make_shared<std::vector<std::string>>();
    CLI::App* profile_cmd = cli.add_subcommand(
        "profile", "Read or change the profile: list | get KEY | set KEY VALUE | "
                   "set-text KEY TEXT | delete KEY | reset");
    profile_cmd->add_option("--profile", profile, profile_help);
    // The words are collected as typed; run_profile_command is handed the verb and its arguments
    // together.
    profile_cmd->add_option("words", *words, "the verb and its arguments")->required();

    return {profile_cmd, [words, &profile] {
                // The default place is worked out only when the command runs and no file was named
                // in either position.
                const std::string path = profile.empty() ? engine::default_profile_path() : profile;
                return app::run_profile_command(path, *words, std::cout, std::cerr);
            }};
}

} // namespace

// The order matters: the options' storage, then the subcommands, then parsing, then the chosen
// closure. Wrong usage ends with status 2, and otherwise the command's own status is returned.
int main(int argc, char** argv) {
    CLI::App cli{"Prank House: sneak into the teacher's house, play the prank, get out unseen."};
    cli.set_version_flag("--version", std::string("prankhouse ") + PRANKHOUSE_VERSION);
    cli.require_subcommand(1);

    // Declared before the commands because their closures hold references to it. It stays empty
    // until cli.parse fills it.
    std::string profile;
    cli.add_option("--profile", profile, profile_help);

    // Must be complete before cli.parse, which knows only the subcommands added by then. They are
    // added in the order written here.
    const Subcommand commands[] = {
        run_command(cli, profile),
#ifndef PRANKHOUSE_HEADLESS_ONLY
        play_command(cli, profile),
#endif
        autoplay_command(cli),      map_command(cli), profile_command(cli, profile),
    };

    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // Prints the help, the version or the error. --help and --version also arrive as a
        // ParseError, with status 0; CLI11's various error codes are all folded into 2.
        const int status = cli.exit(e);
        return status == 0 ? 0 : 2;
    }
    for (const Subcommand& c : commands) {
        // True for a subcommand that the command line did not name.
        if (!*c.cli) continue;
        // Every command but `profile` plays or draws scenes; say so once, not per scene.
        if (c.cli->get_name() != "profile") {
            if (const std::string problem = app::scenes_dir_problem(); !problem.empty()) {
                std::cerr << "prankhouse " << c.cli->get_name() << ": " << problem << "\n";
                return 2;
            }
        }
        return c.run();
    }
    return 2; // CLI11 requires one subcommand; not reached
}
