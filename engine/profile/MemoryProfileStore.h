// A profile that lives only as long as the object: for tests, and for playtests that must not
// touch the player's file.
#pragma once

#include "engine/profile/ProfileStore.h"

#include <map>
#include <variant>

namespace engine {

class MemoryProfileStore final : public ProfileStore {
public:
    std::int32_t get_int(std::string_view key) const override;
    void set_int(std::string_view key, std::int32_t value) override;
    std::string get_string(std::string_view key) const override;
    void set_string(std::string_view key, std::string_view value) override;
    void remove(std::string_view key) override;
    void clear() override;
    std::vector<Entry> list() const override;

private:
    // One map for both kinds, so writing a key of one kind drops the other.
    std::map<std::string, std::variant<std::int32_t, std::string>, std::less<>> values_;
};

} // namespace engine
