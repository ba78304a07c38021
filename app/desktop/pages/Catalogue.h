// The words the player reads, from a gettext catalogue (a .mo file, read here: the browser
// build has no C library gettext). Its keys are the game's own texts, exactly as the game,
// its logs, scenes and tests write them; the catalogue gives the words shown. A text with
// numbers in it is looked up with each number as %d and shown with them put back; a line
// still being typed shows the same share of its words; a text without an entry is shown as
// it is.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace desktop {

class Catalogue {
public:
    Catalogue() = default; // empty: every text shown as it is
    // Reads a .mo file; nullopt with `error` set when it cannot be read or is no catalogue.
    static std::optional<Catalogue> read(const std::string& file, std::string* error = nullptr);

    // The catalogue of `language` ("fr", "en") under the game's data folder:
    // locale/LANG/LC_MESSAGES/prankhouse.mo; empty when there is none.
    static Catalogue for_language(const std::string& language, const std::string& locale_dir);
    // The game's locale folder beside the executable (share/prankhouse/locale).
    static std::string default_locale_dir();
    // The device's language from LC_ALL, LC_MESSAGES or LANG ("fr_FR.UTF-8" -> "fr"); "en"
    // where none is set (or "C", "POSIX").
    static std::string device_language();

    bool empty() const { return entries_.empty(); }
    // The entry for exactly this key, or null.
    const std::string* find(std::string_view key) const;
    // What a label holding `text` shows; `typing`: the whole line the label is being typed
    // towards, when known.
    std::string shown(const std::string& text, const std::string* typing = nullptr) const;
    // An entry of the window's own with %d or %s filled in order from `values`.
    std::string words(std::string_view key, std::initializer_list<std::string> values = {}) const;

private:
    std::unordered_map<std::string, std::string> entries_;
};

} // namespace desktop
