/*
 * Reads a plain subset of JSON straight into an nlohmann document and gives up with nullopt on
 * text outside it, which the caller can then hand to nlohmann's own parser. A Reader moves one
 * pointer forward by recursive descent: value() picks a branch by the first character, and
 * object() and array() call value() again for what they hold. A false from a step goes straight up
 * through the callers and the half-built document is dropped. Objects and arrays share one nesting
 * count, which bounds the recursion by the limit the caller passes.
 */
#include "engine/scene/detail/PlainJson.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>

namespace engine {
namespace {

using Json = nlohmann::json;

bool digit(char c) {
    return c >= '0' && c <= '9';
}

// Printable ASCII but the quote and the backslash: copied as it is.
bool plain(char c) {
    // A char may be signed, so a byte past 0x7f could compare as negative; as unsigned it falls
    // outside the range and ends the run.
    const auto u = static_cast<unsigned char>(c);
    return u >= 0x20 && u < 0x80 && c != '"' && c != '\\';
}

// Each step returns false where nlohmann might read the text otherwise, or not at all.
class Reader {
public:
    // Keeps pointers into the text, not a copy: the text must outlive the reader.
    Reader(std::string_view text, int deepest)
        : p_(text.data()), end_(text.data() + text.size()), deepest_(deepest) {}

    // The last test refuses text left over after the value, as in `{} x`.
    bool document(Json& out) { return blank() && value(out) && blank() && p_ == end_; }

private:
    // Whitespace and comments, as nlohmann skips them with comments allowed.
    bool blank() {
        for (;;) {
            while (p_ < end_ && (*p_ == ' ' || *p_ == '\t' || *p_ == '\n' || *p_ == '\r'))
                ++p_;
            // Whatever is not a slash is left for the caller to judge; a slash must open a
            // comment.
            if (p_ == end_ || *p_ != '/') return true;
            if (end_ - p_ < 2) return false;
            if (p_[1] == '/') {
                for (p_ += 2; p_ < end_ && *p_ != '\n' && *p_ != '\r'; ++p_)
                    if (*p_ == '\0') return false;
                // A lone carriage return ends the comment here but not for the nesting count
                // of the scene files (which looks for the newline).
                if (p_ < end_ && *p_ == '\r' && (end_ - p_ < 2 || p_[1] != '\n')) return false;
            } else if (p_[1] == '*') {
                const std::string_view rest(p_ + 2, static_cast<std::size_t>(end_ - p_ - 2));
                const std::size_t close = rest.find("*/");
                if (close == std::string_view::npos ||
                    rest.substr(0, close).find('\0') != std::string_view::npos)
                    return false;
                p_ += 2 + close + 2;
            } else {
                return false;
            }
        }
    }

    bool value(Json& out) {
        if (p_ == end_) return false;
        switch (*p_) {
        case '{':
            return object(out);
        case '[':
            return array(out);
        case '"': {
            std::string s;
            if (!string(s)) return false;
            out = std::move(s);
            return true;
        }
        case 't':
            if (!literal("true")) return false;
            out = true;
            return true;
        case 'f':
            if (!literal("false")) return false;
            out = false;
            return true;
        case 'n':
            if (!literal("null")) return false;
            out = nullptr;
            return true;
        default:
            return number(out);
        }
    }

    bool literal(std::string_view word) {
        // The length is compared first so that the view does not reach past the end. `truex`
        // passes here, and the caller then refuses the x, as it wants a comma, a bracket or the
        // end.
        if (static_cast<std::size_t>(end_ - p_) < word.size() ||
            std::string_view(p_, word.size()) != word)
            return false;
        p_ += word.size();
        return true;
    }

    bool object(Json& out) {
        // With a limit of 1, `[1]` is read and `[[1]]` is not. A failure leaves the count raised,
        // which is harmless because the whole read stops with it.
        if (++depth_ > deepest_) return false;
        ++p_;
        out = Json::object();
        auto& members = out.get_ref<Json::object_t&>();
        if (!blank()) return false;
        if (p_ < end_ && *p_ == '}') return close();
        for (;;) {
            std::string key;
            // A key is required after a comma too, so `{"a":1,}` fails here on the brace.
            if (p_ == end_ || *p_ != '"' || !string(key) || !blank()) return false;
            if (p_ == end_ || *p_ != ':') return false;
            ++p_;
            // A key given twice keeps its last value, as nlohmann's document does.
            Json& member = members[std::move(key)];
            if (!blank() || !value(member) || !blank() || p_ == end_) return false;
            if (*p_ == '}') return close();
            if (*p_ != ',') return false;
            ++p_;
            if (!blank()) return false;
        }
    }

    bool array(Json& out) {
        if (++depth_ > deepest_) return false;
        ++p_;
        out = Json::array();
        auto& items = out.get_ref<Json::array_t&>();
        if (!blank()) return false;
        if (p_ < end_ && *p_ == ']') return close();
        for (;;) {
            // The item is made first and filled in place. Reading it adds nothing to this array,
            // so the reference stays good until value() returns.
            items.emplace_back();
            if (!value(items.back()) || !blank() || p_ == end_) return false;
            if (*p_ == ']') return close();
            if (*p_ != ',') return false;
            ++p_;
            if (!blank()) return false;
        }
    }

    // Steps over the closing bracket and gives its level back, so that neighbours do not add up:
    // `[[],[]]` nests two deep, not three.
    bool close() {
        ++p_;
        --depth_;
        return true;
    }

    // Entered at the opening quote and left just past the closing one. Stretches without escapes
    // are appended whole: `ab\ncd` goes in as ab, a newline, then cd.
    bool string(std::string& out) {
        ++p_;
        for (;;) {
            const char* run = p_;
            while (p_ < end_ && plain(*p_))
                ++p_;
            out.append(run, p_);
            if (p_ == end_) return false;
            if (*p_ == '"') {
                ++p_;
                return true;
            }
            if (*p_ != '\\' || end_ - p_ < 2) return false; // a control byte, or not ASCII
            switch (p_[1]) {
            case '"':
            case '\\':
            case '/':
                out += p_[1];
                break;
            case 'b':
                out += '\b';
                break;
            case 'f':
                out += '\f';
                break;
            case 'n':
                out += '\n';
                break;
            case 'r':
                out += '\r';
                break;
            case 't':
                out += '\t';
                break;
            default:
                return false; // \u and the invalid ones
            }
            p_ += 2;
        }
    }

    // JSON's grammar: -?(0|[1-9][0-9]*)(.[0-9]+)?([eE][+-]?[0-9]+)?. Whole numbers are
    // unsigned, or signed when negative; the rest doubles, correctly rounded as strtod does.
    bool number(Json& out) {
        // value() has already seen that there is a character here, so the first read needs no
        // check.
        const char* start = p_;
        if (*p_ == '-') ++p_;
        if (p_ == end_ || !digit(*p_)) return false;
        // A leading zero stands alone: for `012` the number ends after the 0 and the caller
        // refuses the 1.
        if (*p_ == '0') {
            ++p_;
        } else {
            while (p_ < end_ && digit(*p_))
                ++p_;
        }
        bool whole = true;
        if (p_ < end_ && *p_ == '.') {
            ++p_;
            if (p_ == end_ || !digit(*p_)) return false;
            while (p_ < end_ && digit(*p_))
                ++p_;
            whole = false;
        }
        if (p_ < end_ && (*p_ == 'e' || *p_ == 'E')) {
            ++p_;
            if (p_ < end_ && (*p_ == '+' || *p_ == '-')) ++p_;
            if (p_ == end_ || !digit(*p_)) return false;
            while (p_ < end_ && digit(*p_))
                ++p_;
            whole = false;
        }
        if (whole && *start == '-') {
            std::int64_t i = 0;
            const auto r = std::from_chars(start, p_, i);
            if (r.ec != std::errc() || r.ptr != p_) return false; // nlohmann makes it a double
            out = i;
            return true;
        }
        if (whole) {
            std::uint64_t u = 0;
            const auto r = std::from_chars(start, p_, u);
            // Above 18446744073709551615 the number does not fit, and the reader gives up instead
            // of rounding it.
            if (r.ec != std::errc() || r.ptr != p_) return false;
            out = u;
            return true;
        }
        double d = 0;
        // from_chars takes no notice of the locale, so the decimal point is a point everywhere.
        // `1e999` is out of range and makes the reader give up.
        const auto r = std::from_chars(start, p_, d);
        if (r.ec != std::errc() || r.ptr != p_ || !std::isfinite(d)) return false;
        out = d;
        return true;
    }

    // The next unread character. It may equal end_, where nothing can be read, so each step
    // compares the two first.
    const char* p_;
    const char* end_;
    int depth_ = 0;
    const int deepest_;
};

} // namespace

std::optional<Json> parse_plain_json(std::string_view text, int deepest) {
    Json out;
    if (!Reader(text, deepest).document(out)) return std::nullopt;
    return out;
}

} // namespace engine
