/*
 * Runs one profile command given as words and returns its exit status: 0 when the verb ran, 2 for
 * bad usage or a profile error. The first word picks a row of a table, which gives the word count,
 * whether the verb writes, an optional check and the function to run. Everything about the words
 * is settled before the store is opened, so a mistyped command never touches the profile. Answers
 * go to one stream, and problems and notes about the profile to the other.
 */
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

// Written by hand for the usage messages, so it has to change together with `kTable`.
constexpr const char* kVerbs = "list, get, set, set-text, delete or reset";

int usage(std::ostream& err, const std::string& problem) {
    err << "prankhouse profile: " << problem << '\n';
    return 2;
}

// The whole word must be the number: "12x" stops before the end, "+5" and " 5" do not start one,
// and 2147483648 is out of range, so each gives nullopt.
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
            // The cast matters where char is signed: bytes from 0x80 up would be negative there,
            // pass the `< 0x20` test and be escaped, breaking up UTF-8 text.
            if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) {
                // Four characters and the terminator, as in `\x1b`.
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

// For words echoed in messages: line breaks become spaces, so a message stays on one line.
std::string one_line(std::string text) {
    for (char& c : text) {
        if (c == '\n' || c == '\r') c = ' ';
    }
    return text;
}

std::unique_ptr<engine::ProfileStore> open_store(const std::string& path, bool writes) {
    // Looking at a profile that does not exist yet should not create it (or its directories).
    std::error_code ec;
    // Only a definite "not found" takes this path; any other failure to look at the path goes on
    // to the real open, which gets to report it.
    if (!writes &&
        std::filesystem::status(path, ec).type() == std::filesystem::file_type::not_found) {
        return std::make_unique<engine::MemoryProfileStore>();
    }
    return engine::SqliteProfileStore::open(path, writes
                                                      ? engine::SqliteProfileStore::Access::write
                                                      : engine::SqliteProfileStore::Access::read);
}

using Args = std::vector<std::string>;

// Where a verb writes: its answer, and what it has to say about the profile.
struct Output {
    std::ostream& out;
    std::ostream& err;
    const std::string& profile_path;
};

// Returns the problem, or nullopt when the value is fine. Reads `args[2]`, so the word count must
// have been checked first.
std::optional<std::string> whole_number(const Args& args) {
    if (parse_int32(args[2])) return std::nullopt;
    return "VALUE must be a whole number from -2147483648 to 2147483647, got '" +
           one_line(args[2]) + "'";
}

void list_keys(engine::ProfileStore& store, const Args&, const Output& o) {
    for (const auto& entry : store.list()) {
        o.out << entry.key << " = "
              << (entry.number ? std::to_string(*entry.number) : quoted(entry.text.value_or("")))
              << '\n';
    }
    for (const auto& row : store.left_out()) {
        o.err << "prankhouse: " << one_line(o.profile_path) << ": key " << quoted(row.key)
              << " left out: " << row.why << ", which is no value of the game's\n";
    }
}

// Text is printed raw, without the quotes and escapes of `list`. A key that is not there prints 0,
// just like a key holding 0.
void get_key(engine::ProfileStore& store, const Args& args, const Output& o) {
    // Only the listing says which kind a key holds; a string key may hold "".
    std::optional<engine::ProfileStore::Entry> found;
    for (auto& entry : store.list()) {
        if (entry.key == args[1]) found = std::move(entry);
    }
    if (found && found->text) {
        o.out << *found->text << '\n';
    } else {
        o.out << (found && found->number ? *found->number : 0) << '\n';
    }
}

void set_key(engine::ProfileStore& store, const Args& args, const Output&) {
    // The dereference relies on `whole_number` having accepted this same word earlier.
    store.set_int(args[1], *parse_int32(args[2]));
}

void set_text_key(engine::ProfileStore& store, const Args& args, const Output&) {
    store.set_string(args[1], args[2]);
}

void delete_key(engine::ProfileStore& store, const Args& args, const Output&) {
    store.remove(args[1]);
}

void reset_all(engine::ProfileStore& store, const Args&, const Output&) {
    store.clear();
}

struct Verb {
    const char* name;
    const char* usage;
    std::size_t words; // including the verb
    // Must be true for a verb that changes the store: otherwise it gets read access, or a memory
    // store that is gone after the command.
    bool writes;
    // What the words must be beyond their number, asked before the profile opens: the problem.
    std::optional<std::string> (*check)(const Args&);
    void (*run)(engine::ProfileStore&, const Args&, const Output&);
};

constexpr Verb kTable[] = {
    {"list", "list", 1, false, nullptr, list_keys},
    {"get", "get KEY", 2, false, nullptr, get_key},
    {"set", "set KEY VALUE", 3, true, whole_number, set_key},
    {"set-text", "set-text KEY TEXT", 3, true, nullptr, set_text_key},
    {"delete", "delete KEY", 2, true, nullptr, delete_key},
    {"reset", "reset", 1, true, nullptr, reset_all},
};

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
    // This comes before anything that indexes `args[1]` or `args[2]`.
    if (args.size() != verb->words) return usage(err, std::string("usage: ") + verb->usage);
    if (verb->words > 1 && args[1].empty()) return usage(err, "KEY must not be empty");

    if (verb->check) {
        if (const auto problem = verb->check(args)) return usage(err, *problem);
    }

    try {
        // The store is a temporary, destroyed at the end of this statement, so it is gone before 0
        // is returned.
        verb->run(*open_store(profile_path, verb->writes), args, Output{out, err, profile_path});
    } catch (const engine::ProfileError& e) {
        err << "prankhouse: " << one_line(e.what()) << '\n';
        return 2;
    }
    return 0;
}

} // namespace app
