/*
 * Parses a binary message catalogue into a map and answers lookups from it. read loads the whole
 * file into memory, checks each offset before using it and fills entries_, which the lookups then
 * only read. for_language drops the error and falls back to an empty catalogue, so a missing
 * language shows the game's own texts. shown goes from the exact key to looser matches, with
 * without_numbers making the key, filled putting the numbers back and share_of cutting a line
 * still being typed.
 */
#include "app/desktop/pages/Catalogue.h"

#include "app/session/DataFolder.h"

#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

namespace desktop {
namespace {

// The same magic number in both byte orders; matching the second means each 32-bit word of the
// file has to be swapped.
constexpr std::uint32_t kMagic = 0x950412de, kSwappedMagic = 0xde120495;

// The numbers in a text taken out, each replaced by %d.
std::string without_numbers(const std::string& text, std::vector<std::string>* numbers) {
    // "Day 3 of 10" gives the key "Day %d of %d" and the numbers "3" and "10". Signs and points
    // stay in the key, so "1.5" becomes "%d.%d".
    std::string key;
    for (std::size_t i = 0; i < text.size();) {
        if (std::isdigit(static_cast<unsigned char>(text[i]))) {
            std::size_t j = i;
            while (j < text.size() && std::isdigit(static_cast<unsigned char>(text[j])))
                ++j;
            if (numbers) numbers->push_back(text.substr(i, j - i));
            key += "%d";
            i = j;
        } else {
            key += text[i++];
        }
    }
    return key;
}

// Values go in strictly by position, so a translation cannot reorder them. A placeholder beyond
// the last value becomes nothing, and spare values are dropped.
std::string filled(const std::string& words, const std::vector<std::string>& values) {
    std::string out;
    std::size_t next = 0;
    for (std::size_t i = 0; i < words.size(); ++i) {
        if (words[i] == '%' && i + 1 < words.size() &&
            (words[i + 1] == 'd' || words[i + 1] == 's')) {
            out += next < values.size() ? values[next++] : std::string();
            ++i;
        } else {
            out += words[i];
        }
    }
    return out;
}

// The first `share` of a UTF-8 text, cut between letters.
std::string share_of(const std::string& text, double share) {
    // Bytes of the form 10xxxxxx continue a letter, so counting the others counts letters. Half of
    // "été!" keeps 2 of 4 letters, "ét", which is 3 bytes.
    std::size_t letters = 0;
    for (unsigned char c : text)
        letters += (c & 0xC0) != 0x80;
    const auto keep = static_cast<std::size_t>(share * static_cast<double>(letters) + 0.5);
    std::size_t seen = 0, i = 0;
    // Stops at the lead byte of the first letter not kept, so no letter is split; a share of 1
    // runs to the end.
    for (; i < text.size(); ++i)
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80 && seen++ == keep) break;
    return text.substr(0, i);
}

} // namespace

std::optional<Catalogue> Catalogue::read(const std::string& file, std::string* error) {
    const auto fail = [&](const std::string& why) -> std::optional<Catalogue> {
        if (error) *error = file + ": " + why;
        return std::nullopt;
    };
    std::ifstream in(file, std::ios::binary);
    if (!in) return fail("cannot be read");
    const std::string data((std::istreambuf_iterator<char>(in)), {});
    // The header is seven 32-bit words, 28 bytes.
    if (data.size() < 28) return fail("too short for a message catalogue");
    std::uint32_t magic = 0;
    std::memcpy(&magic, data.data(), 4);
    if (magic != kMagic && magic != kSwappedMagic) return fail("not a message catalogue (.mo)");
    const bool swapped = magic == kSwappedMagic;
    const auto word = [&](std::size_t at) -> std::optional<std::uint32_t> {
        // The first test keeps the subtraction from wrapping below zero.
        if (at > data.size() || data.size() - at < 4) return std::nullopt;
        std::uint32_t w = 0;
        std::memcpy(&w, data.data() + at, 4);
        return swapped ? __builtin_bswap32(w) : w;
    };
    const auto count = word(8), originals = word(12), translations = word(16);
    if (!count || !originals || !translations) return fail("damaged header");
    const auto string_at = [&](std::uint32_t table, std::uint32_t i) -> std::optional<std::string> {
        // Each table entry is a length and an offset, 8 bytes together; the 64-bit factor keeps a
        // large index from wrapping back into the file.
        const auto length = word(table + 8ull * i), offset = word(table + 8ull * i + 4);
        if (!length || !offset || *offset > data.size() || data.size() - *offset < *length)
            return std::nullopt;
        return data.substr(*offset, *length);
    };
    Catalogue c;
    for (std::uint32_t i = 0; i < *count; ++i) {
        const auto key = string_at(*originals, i), value = string_at(*translations, i);
        if (!key || !value) return fail("entry " + std::to_string(i) + " lies outside the file");
        // The entry with the empty key holds the catalogue's metadata, not words to show.
        if (key->empty()) continue; // the header
        c.entries_.emplace(*key, *value);
    }
    return c;
}

Catalogue Catalogue::for_language(const std::string& language, const std::string& locale_dir) {
    if (language.empty() || locale_dir.empty()) return {};
    auto c = read(locale_dir + "/" + language + "/LC_MESSAGES/prankhouse.mo");
    return c ? std::move(*c) : Catalogue();
}

std::string Catalogue::default_locale_dir() {
    const std::string exe = app::executable_path();
    return exe.empty() ? std::string() : app::data_dir_beside(exe) + "/locale";
}

std::string Catalogue::device_language() {
    // The first variable that is set and not empty decides, in the order of precedence the C
    // library uses.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (!value || !*value) continue;
        std::string lang(value);
        lang = lang.substr(0, lang.find_first_of("_.@"));
        if (lang == "C" || lang == "POSIX") return "en";
        for (char& ch : lang)
            ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        return lang;
    }
    return "en";
}

const std::string* Catalogue::find(std::string_view key) const {
    const auto it = entries_.find(std::string(key));
    return it == entries_.end() ? nullptr : &it->second;
}

std::string Catalogue::shown(const std::string& text, const std::string* typing) const {
    if (entries_.empty() || text.empty()) return text;
    if (const std::string* words = find(text)) return *words;
    // A known target line is tried before the number and prefix searches, because several entries
    // may begin with the same letters. With 5 of its 10 bytes typed, half the translated letters
    // show.
    if (typing && typing->size() > text.size() && typing->compare(0, text.size(), text) == 0)
        if (const std::string* words = find(*typing))
            return share_of(*words,
                            static_cast<double>(text.size()) / static_cast<double>(typing->size()));
    std::vector<std::string> numbers;
    const std::string key = without_numbers(text, &numbers);
    // A text that is only digits has no words to translate.
    if (key == "%d") return text;
    if (!numbers.empty())
        if (const std::string* words = find(key)) return filled(*words, numbers);
    // A line being typed: the same share of the words it will be.
    for (const auto& [full, words] : entries_)
        if (full.size() > text.size() && full.compare(0, text.size(), text) == 0)
            return share_of(words,
                            static_cast<double>(text.size()) / static_cast<double>(full.size()));
    return text;
}

std::string Catalogue::words(std::string_view key,
                             std::initializer_list<std::string> values) const {
    // Without an entry the key itself is the template, so its placeholders are still filled.
    const std::string* w = find(key);
    return filled(w ? *w : std::string(key), std::vector<std::string>(values));
}

} // namespace desktop
