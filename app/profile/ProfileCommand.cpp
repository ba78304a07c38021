#include "app/profile/ProfileCommand.h"

#include "engine/profile/MemoryProfileStore.h"
#include "engine/profile/SqliteProfileStore.h"

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>

namespace app {

namespace {

constexpr const char* kVerbs = "list, get, set, set-text, delete or reset";

struct Verb {
    const char* name;
    const char* usage;
    std::size_t words; // including the verb
    bool writes;
};

constexpr Verb kTable[] = {
    {"list", "list", 1, false},        {"get", "get KEY", 2, false},
    {"set", "set KEY VALUE", 3, true}, {"set-text", "set-text KEY TEXT", 3, true},
    {"delete", "delete KEY", 2, true}, {"reset", "reset", 1, true},
};

int usage(std::ostream& err, const std::string& problem) {
    err << "prankhouse profile: " << problem << '\n';
    return 2;
}

std::optional<std::int32_t> parse_int32(const std::string& word) {
    std::int32_t value = 0;
    const char* end = word.data() + word.size();
    const auto [stop, ec] = std::from_chars(word.data(), end, value);
    if (ec != std::errc() || stop != end || word.empty()) return std::nullopt;
    return value;
}

// Keeps `list` at one line per key whatever the text holds.
std::string quoted(const std::string& text) {
    std::string out = "\"";
    for (const char c : text) {
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) {
                char escaped[5];
                std::snprintf(escaped, sizeof escaped, "\\x%02x", static_cast<unsigned char>(c));
                out += escaped;
            } else {
                out += c;
            }
        }
    }
    return out + "\"";
}

std::string one_line(std::string text) {
    for (char& c : text) {
        if (c == '\n' || c == '\r') c = ' ';
    }
    return text;
}

std::unique_ptr<engine::ProfileStore> open_store(const std::string& path, bool writes) {
    // Looking at a profile that does not exist yet should not create it (or its directories).
    std::error_code ec;
    if (!writes &&
        std::filesystem::status(path, ec).type() == std::filesystem::file_type::not_found) {
        return std::make_unique<engine::MemoryProfileStore>();
    }
    return engine::SqliteProfileStore::open(path, writes
                                                      ? engine::SqliteProfileStore::Access::write
                                                      : engine::SqliteProfileStore::Access::read);
}

} // namespace

int run_profile_command(const std::string& profile_path, const std::vector<std::string>& args,
                        std::ostream& out, std::ostream& err) {
    if (args.empty()) return usage(err, std::string("missing command (") + kVerbs + ")");
    const Verb* verb = nullptr;
    for (const Verb& candidate : kTable) {
        if (args.front() == candidate.name) verb = &candidate;
    }
    if (!verb) {
        return usage(err,
                     "unknown command '" + one_line(args.front()) + "' (expected " + kVerbs + ")");
    }
    if (args.size() != verb->words) return usage(err, std::string("usage: ") + verb->usage);
    if (verb->words > 1 && args[1].empty()) return usage(err, "KEY must not be empty");

    const std::string name = verb->name;
    std::optional<std::int32_t> number;
    if (name == "set") {
        number = parse_int32(args[2]);
        if (!number) {
            return usage(err, "VALUE must be a whole number from -2147483648 to 2147483647, got '" +
                                  one_line(args[2]) + "'");
        }
    }

    try {
        const auto store = open_store(profile_path, verb->writes);
        if (name == "list") {
            for (const auto& entry : store->list()) {
                out << entry.key << " = "
                    << (entry.number ? std::to_string(*entry.number)
                                     : quoted(entry.text.value_or("")))
                    << '\n';
            }
            for (const auto& row : store->left_out()) {
                err << "prankhouse: " << one_line(profile_path) << ": key " << quoted(row.key)
                    << " left out: " << row.why << ", which is no value of the game's\n";
            }
        } else if (name == "get") {
            // Only the listing says which kind a key holds; a string key may hold "".
            std::optional<engine::ProfileStore::Entry> found;
            for (auto& entry : store->list()) {
                if (entry.key == args[1]) found = std::move(entry);
            }
            if (found && found->text) {
                out << *found->text << '\n';
            } else {
                out << (found && found->number ? *found->number : 0) << '\n';
            }
        } else if (name == "set") {
            store->set_int(args[1], *number);
        } else if (name == "set-text") {
            store->set_string(args[1], args[2]);
        } else if (name == "delete") {
            store->remove(args[1]);
        } else {
            store->clear();
        }
    } catch (const engine::ProfileError& e) {
        err << "prankhouse: " << one_line(e.what()) << '\n';
        return 2;
    }
    return 0;
}

} // namespace app
