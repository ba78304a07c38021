// A headless game: the engine with the game's classes, a profile and the scenes folder.
#pragma once

#include "engine/Engine.h"

#include <memory>
#include <optional>
#include <string>

namespace app {

struct SessionOptions {
    std::string profile_path; // empty: a fresh profile in memory
    std::uint64_t seed = 1;
    engine::LocalTime clock = *engine::LocalTime::parse("2026-01-01T12:00:00+00:00");
    std::string scenes_dir; // empty: default_scenes_dir()
    // Unset: default_nav_cache_dir(); empty: built meshes are not kept.
    std::optional<std::string> nav_cache_dir;
};

// $PRANKHOUSE_SCENES, else share/prankhouse/scenes beside the executable's folder (in the
// build tree, a link to the sources' scenes/); empty when the executable cannot be found.
std::string default_scenes_dir();
// The scenes folder given, or default_scenes_dir() when none was.
std::string scenes_dir_or_default(const std::string& given);
// What is wrong with default_scenes_dir(), said for a person (where it came from and what to
// do); empty when it is a folder.
std::string scenes_dir_problem();

// $XDG_CACHE_HOME/prankhouse/navmesh, else ~/.cache/prankhouse/navmesh; empty without a home.
std::string default_nav_cache_dir();

// Throws engine::ProfileError when the profile file cannot be used.
std::unique_ptr<engine::Engine> make_engine(const SessionOptions& options);

} // namespace app
