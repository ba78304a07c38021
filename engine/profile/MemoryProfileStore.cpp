/*
 * Keeps profile values in one ordered map, each entry an integer or a string. Reading an absent
 * key, or one of the other kind, gives 0 or an empty string, and a write replaces value and kind
 * together.
 */
#include "engine/profile/MemoryProfileStore.h"

namespace engine {

std::int32_t MemoryProfileStore::get_int(std::string_view key) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return 0;
    // Null when the key holds a string: the kinds are not converted into each other.
    const auto* number = std::get_if<std::int32_t>(&it->second);
    return number ? *number : 0;
}

void MemoryProfileStore::set_int(std::string_view key, std::int32_t value) {
    values_.insert_or_assign(std::string(key), value);
}

std::string MemoryProfileStore::get_string(std::string_view key) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return {};
    const auto* text = std::get_if<std::string>(&it->second);
    return text ? *text : std::string();
}

void MemoryProfileStore::set_string(std::string_view key, std::string_view value) {
    values_.insert_or_assign(std::string(key), std::string(value));
}

void MemoryProfileStore::remove(std::string_view key) {
    const auto it = values_.find(key);
    // Removing an absent key does nothing.
    if (it != values_.end()) values_.erase(it);
}

void MemoryProfileStore::clear() {
    values_.clear();
}

std::vector<ProfileStore::Entry> MemoryProfileStore::list() const {
    std::vector<Entry> entries;
    entries.reserve(values_.size());
    // The map iterates in key order, which gives the sorted list the interface promises.
    for (const auto& [key, value] : values_) {
        Entry entry{key, std::nullopt, std::nullopt};
        if (const auto* number = std::get_if<std::int32_t>(&value)) {
            entry.number = *number;
        } else {
            entry.text = std::get<std::string>(value);
        }
        entries.push_back(std::move(entry));
    }
    return entries;
}

} // namespace engine
