// engine/profile: the player's persistent key-value profile, on SQLite or in memory.
// The player's progress: a persistent map from keys to 32-bit integers or strings.
// Every set is durable when it returns; a key never written reads as 0 or "".
#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A profile file that cannot be used: corrupt, not a profile store, unreadable.
// The message names the file, on one line whatever the path holds; the file is left untouched.
class ProfileError : public std::runtime_error {
public:
    explicit ProfileError(std::string what) : std::runtime_error(one_line(std::move(what))) {}

private:
    static std::string one_line(std::string text) {
        for (char& c : text)
            if (c == '\n' || c == '\r') c = ' ';
        return text;
    }
};

class ProfileStore {
public:
    struct Entry {
        std::string key;
        std::optional<std::int32_t> number; // set for integer keys
        std::optional<std::string> text;    // set for string keys
    };

    virtual ~ProfileStore() = default;

    virtual std::int32_t get_int(std::string_view key) const = 0;
    virtual void set_int(std::string_view key, std::int32_t value) = 0;
    virtual std::string get_string(std::string_view key) const = 0;
    virtual void set_string(std::string_view key, std::string_view value) = 0;
    virtual void remove(std::string_view key) = 0;
    // Removes every key: a tester's fresh start. The game itself never calls it.
    virtual void clear() = 0;
    // Every key, sorted by key.
    virtual std::vector<Entry> list() const = 0;

    // A row the file holds that is no value of ours (another tool wrote it past the table's
    // checks): `list` leaves it out, a get reads it as never written.
    struct LeftOut {
        std::string key;
        std::string why;
    };
    virtual std::vector<LeftOut> left_out() const { return {}; }
};

} // namespace engine
