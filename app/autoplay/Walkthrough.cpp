/*
 * Turns the text of a walkthrough into a checked list of steps, or into one error message that
 * starts with the file's name. load_walkthrough reads the file under a size limit and hands its
 * text to parse_walkthrough, which checks the outer object and gives the list's elements to
 * read_step one by one. A broken rule is thrown as Bad from either place and caught in
 * parse_walkthrough, so the first fault ends the parse and no half-read walkthrough gets out.
 */
#include "app/autoplay/Walkthrough.h"

#include "engine/platform/TextFile.h"

#include <nlohmann/json.hpp>

namespace app {
namespace {

using Json = nlohmann::json;

// Reach is measured eye to centre; the aim ray takes 2.5 m at most.
constexpr double kLeastReach = 0.5, kMostReach = 2.5;
// 1 << 20 is 1,048,576 bytes, the 1 MiB named in load_walkthrough's message; change the two
// together.
constexpr std::size_t kMaxWalkthroughBytes = std::size_t{1} << 20;

// Holds the message without the file's name, which the catch in parse_walkthrough puts in front.
struct Bad {
    std::string what;
};

std::string quoted(const std::string& s) {
    return "\"" + s + "\"";
}

WalkStep read_step(const Json& j, int number, bool last) {
    const std::string at = "step " + std::to_string(number) + ": ";
    if (!j.is_object()) throw Bad{at + "expected an object such as {\"use\": \"/Levels/...\"}"};
    WalkStep step;
    step.number = number;
    // Counts use, zone and exit keys: {"reach": 2} ends with 0 and a step with both use and zone
    // with 2, and both are refused after the loop.
    int kinds = 0;
    for (const auto& [key, value] : j.items()) {
        if (key == "use" || key == "zone") {
            ++kinds;
            step.kind = key == "use" ? WalkStep::Kind::Use : WalkStep::Kind::Zone;
            // The order matters: get on a non-string would throw a JSON type error, which
            // parse_walkthrough does not catch, and the size test rules out "" before [0] is read.
            // A lone "/" is refused too.
            if (!value.is_string() || value.get<std::string>().size() < 2 ||
                value.get<std::string>()[0] != '/')
                throw Bad{at + quoted(key) +
                          " must be an object path such as \"/Levels/M1L1/mouse_trap\""};
            step.path = value.get<std::string>();
        } else if (key == "exit") {
            ++kinds;
            step.kind = WalkStep::Kind::Exit;
            // Compared as JSON values, so 1 and "true" are refused as well.
            if (value != true) throw Bad{at + "\"exit\" must be true"};
            if (!last) throw Bad{at + "\"exit\" must be the last step"};
        } else if (key == "reach") {
            if (!value.is_number() || value.get<double>() < kLeastReach ||
                value.get<double>() > kMostReach)
                throw Bad{at + "\"reach\" must be a number of metres from 0.5 to 2.5"};
            step.reach = value.get<float>();
        } else {
            throw Bad{at + "unknown key " + quoted(key) +
                      " (expected \"use\", \"zone\", \"exit\" or \"reach\")"};
        }
    }
    if (kinds != 1) throw Bad{at + "expected exactly one of \"use\", \"zone\" and \"exit\""};
    // Waits until the loop is over, as reach may be visited before the key that sets the kind.
    if (j.contains("reach") && step.kind != WalkStep::Kind::Use)
        throw Bad{at + "\"reach\" goes only with \"use\""};
    return step;
}

} // namespace

WalkthroughResult parse_walkthrough(const std::string& text, const std::string& file) {
    Json doc;
    try {
        doc = Json::parse(text, nullptr, true, /*ignore_comments=*/true);
    } catch (const Json::parse_error& e) {
        return {std::nullopt, file + ": not valid JSON: " + e.what()};
    }
    try {
        if (!doc.is_object()) throw Bad{"expected an object with \"steps\""};
        for (const auto& [key, value] : doc.items())
            if (key != "steps") throw Bad{"unknown key " + quoted(key) + " (expected \"steps\")"};
        if (!doc.contains("steps")) throw Bad{"no \"steps\""};
        const Json& steps = doc["steps"];
        if (!steps.is_array() || steps.empty()) throw Bad{"\"steps\" must be a list of steps"};
        Walkthrough w;
        w.file = file;
        for (std::size_t i = 0; i < steps.size(); ++i)
            w.steps.push_back(read_step(steps[i], static_cast<int>(i) + 1, i + 1 == steps.size()));
        // With read_step refusing an earlier exit, this leaves exactly one, at the end.
        if (w.steps.back().kind != WalkStep::Kind::Exit)
            throw Bad{"the last step must be {\"exit\": true}"};
        return {std::move(w), {}};
    } catch (const Bad& bad) {
        return {std::nullopt, file + ": " + bad.what};
    }
}

WalkthroughResult load_walkthrough(const std::string& file) {
    const auto read = engine::read_text_file(file, kMaxWalkthroughBytes);
    switch (read.status) {
    case engine::TextFile::Status::Read:
        return parse_walkthrough(read.text, file);
    case engine::TextFile::Status::Folder:
    case engine::TextFile::Status::NotAFile:
        return {std::nullopt, file + ": is not a regular file"};
    case engine::TextFile::Status::TooLarge:
        return {std::nullopt, file + ": is larger than 1 MiB; a walkthrough is a short text file"};
    case engine::TextFile::Status::Missing:
    case engine::TextFile::Status::Unreadable:
        break;
    }
    return {std::nullopt, file + ": cannot be read"};
}

std::string walkthrough_file(const std::string& scenes_dir, int mode, int level) {
    return scenes_dir + "/levels/m" + std::to_string(mode) + "l" + std::to_string(level) +
           ".walk.json";
}

} // namespace app
