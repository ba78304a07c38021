// Loads mutated scenes, to show that no scene file makes the game crash: each is refused with
// a SceneError or loads and plays a few frames (physics, the walkable mesh, the behaviours).
//
//   prankhouse_scene_fuzz FILE...                  each file as a scene
//   prankhouse_scene_fuzz --mutate SEED COUNT BASE [--keep DIR]
//                                                  COUNT mutations of BASE from SEED; with
//                                                  --keep each case is written to
//                                                  DIR/case.json first, so a crash leaves it
//
// Exit status 0 when every case was refused or played, 1 when one threw anything else.
#include "engine/Engine.h"
#include "engine/scene/SceneLoader.h"
#include "game/GameClasses.h"

#include <cctype>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr engine::Ticks kFrame = engine::kTicksPerSecond / 30;
constexpr int kFrames = 8;

std::string read_file(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Numbers that have broken engines: past a float, past a double, zero, tiny, 32-bit edges.
const char* const kNumbers[] = {"1e308",       "-1e308", "1e400", "1e39",   "0",
                                "-0",          "1e-45",  "99999", "100001", "2147483648",
                                "-2147483649", "1e5",    "3.5"};
const char* const kTokens[] = {"[",
                               "]",
                               "{",
                               "}",
                               ",",
                               ":",
                               "\"",
                               "null",
                               "true",
                               "[[[[[[[[",
                               "\"/Player\"",
                               "\"capsule\"",
                               "\"children\": [",
                               "-",
                               "e"};

class Mutator {
public:
    explicit Mutator(std::uint64_t seed) : random_(seed) {}

    std::string mutate(std::string text) {
        const int steps = pick(1, 4);
        for (int i = 0; i < steps && !text.empty(); ++i) {
            // Numbers most: a scene that still parses reaches the loader's checks and past.
            switch (pick(0, 8)) {
            case 0:
                text = swap_number(std::move(text));
                break;
            case 1:
                text.erase(spot(text), static_cast<std::size_t>(pick(1, 40)));
                break;
            case 2: {
                const std::size_t at = spot(text);
                text.insert(spot(text), text.substr(at, static_cast<std::size_t>(pick(1, 200))));
                break;
            }
            case 3:
                text.insert(spot(text), kTokens[pick(0, std::size(kTokens) - 1)]);
                break;
            case 4:
                text[spot(text)] = static_cast<char>(pick(32, 126));
                break;
            default:
                text = swap_number(std::move(text));
                break;
            }
        }
        return text;
    }

private:
    int pick(int lo, std::size_t hi) {
        return std::uniform_int_distribution<int>(lo, static_cast<int>(hi))(random_);
    }
    std::size_t spot(const std::string& text) {
        return static_cast<std::size_t>(pick(0, text.size() - 1));
    }
    // One number of the text, at random, for one of kNumbers.
    std::string swap_number(std::string text) {
        std::vector<std::pair<std::size_t, std::size_t>> numbers;
        for (std::size_t i = 0; i < text.size(); ++i) {
            if (!(std::isdigit(static_cast<unsigned char>(text[i])) || text[i] == '-')) continue;
            std::size_t j = i;
            while (j < text.size() && std::strchr("0123456789.-+eE", text[j]))
                ++j;
            numbers.emplace_back(i, j - i);
            i = j;
        }
        if (numbers.empty()) return text;
        const auto [at, length] = numbers[static_cast<std::size_t>(pick(0, numbers.size() - 1))];
        return text.replace(at, length, kNumbers[pick(0, std::size(kNumbers) - 1)]);
    }

    std::mt19937_64 random_;
};

enum class Outcome { refused, played, failed };

Outcome play(const std::string& text, const std::string& file) {
    engine::EngineConfig config;
    config.scenes_dir = std::filesystem::path(file).parent_path().string();
    engine::Engine engine(std::move(config));
    try {
        engine.adopt_scene(engine::load_scene_text(engine, text, file, "fuzz"));
        for (int i = 0; i < kFrames; ++i)
            engine.run_frame(kFrame);
        return Outcome::played;
    } catch (const engine::SceneError&) {
        return Outcome::refused;
    } catch (const std::exception& e) {
        std::cerr << file << ": not a scene error: " << e.what() << "\n";
        return Outcome::failed;
    }
}

} // namespace

int main(int argc, char** argv) {
    game::register_game_classes();
    std::vector<std::string> args(argv + 1, argv + argc);
    int refused = 0, played = 0, failed = 0;
    const auto count = [&](Outcome o) {
        refused += o == Outcome::refused;
        played += o == Outcome::played;
        failed += o == Outcome::failed;
    };
    if (!args.empty() && args[0] == "--mutate") {
        if (args.size() != 4 && !(args.size() == 6 && args[4] == "--keep")) {
            std::cerr << "usage: prankhouse_scene_fuzz --mutate SEED COUNT BASE [--keep DIR]\n";
            return 2;
        }
        const std::uint64_t seed = std::stoull(args[1]);
        const int cases = std::stoi(args[2]);
        const std::string base = args[3], original = read_file(base);
        const std::string keep = args.size() == 6 ? args[5] + "/case.json" : "";
        Mutator mutator(seed);
        for (int i = 0; i < cases; ++i) {
            const std::string text = mutator.mutate(original);
            if (!keep.empty()) std::ofstream(keep, std::ios::binary | std::ios::trunc) << text;
            count(play(text, base));
        }
    } else {
        for (const std::string& file : args)
            count(play(read_file(file), file));
    }
    std::cout << refused << " refused, " << played << " played, " << failed << " failed\n";
    return failed ? 1 : 0;
}
