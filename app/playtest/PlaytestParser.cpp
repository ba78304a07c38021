#include "app/playtest/PlaytestParser.h"

#include "engine/core/Reflection.h"
#include "engine/platform/Clock.h"

#include <charconv>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace app {
namespace {

struct Token {
    std::string text;
    bool quoted = false;
};

struct ParseFailure {
    std::string why;
};

std::vector<Token> tokenize(const std::string& line) {
    std::vector<Token> out;
    std::size_t i = 0;
    while (i < line.size()) {
        const char c = line[i];
        if (c == ' ' || c == '\t' || c == '\r') {
            ++i;
        } else if (c == '#' && (out.empty() || i + 1 == line.size() || line[i + 1] == ' ' ||
                                line[i + 1] == '\t')) {
            break; // a comment; "#name" elsewhere names an object
        } else if (c == '"') {
            Token t{"", true};
            ++i;
            bool closed = false;
            while (i < line.size()) {
                if (line[i] == '\\' && i + 1 < line.size() &&
                    (line[i + 1] == '"' || line[i + 1] == '\\')) {
                    t.text += line[i + 1];
                    i += 2;
                } else if (line[i] == '"') {
                    closed = true;
                    ++i;
                    break;
                } else {
                    t.text += line[i++];
                }
            }
            if (!closed) throw ParseFailure{"unterminated text"};
            out.push_back(std::move(t));
        } else {
            std::size_t end = line.find_first_of(" \t\r", i);
            if (end == std::string::npos) end = line.size();
            out.push_back({line.substr(i, end - i), false});
            i = end;
        }
    }
    return out;
}

class LineParser {
public:
    LineParser(std::vector<Token> tokens, const std::string& scenes_dir)
        : tokens_(std::move(tokens)), scenes_dir_(scenes_dir) {}

    Command command() {
        Command c;
        const std::string verb = word("a command");
        using K = Command::Kind;
        if (verb == "load") {
            c.kind = K::Load;
            c.name = word("a scene name");
            if (!std::filesystem::exists(scenes_dir_ + "/" + c.name + ".json"))
                throw ParseFailure{"unknown scene \"" + c.name + "\""};
        } else if (verb == "frames") {
            c.kind = K::Frames;
            c.count = integer("a number of frames");
            if (c.count < 0) throw ParseFailure{"a number of frames can't be negative"};
        } else if (verb == "wait") {
            c.kind = K::Wait;
            c.seconds = seconds();
        } else if (verb == "until") {
            c.kind = K::Until;
            c.seconds = 60;
            // "within SECONDS" closes the line when present.
            if (tokens_.size() >= 2 && !tokens_[tokens_.size() - 2].quoted &&
                tokens_[tokens_.size() - 2].text == "within") {
                Token s = tokens_.back();
                tokens_.resize(tokens_.size() - 2);
                c.seconds = number_of(s, "seconds");
                if (c.seconds < 0) throw ParseFailure{"a time can't be negative"};
            }
            c.expect = expectation();
        } else if (verb == "tap" || verb == "call") {
            c.kind = verb == "tap" ? K::Tap : K::Call;
            auto [cls, op] = dotted("Class.operation");
            const engine::OperationInfo* info = class_named(cls).operation(op);
            if (!info) throw ParseFailure{"no operation \"" + op + "\" in " + cls};
            c.name = cls;
            c.operation = op;
            if (more()) c.argument = static_cast<int>(integer("an integer argument"));
            if (verb == "call" && info->takes_int != c.argument.has_value())
                throw ParseFailure{cls + "." + op +
                                   (info->takes_int ? " needs an integer" : " takes no argument")};
        } else if (verb == "press" || verb == "click" || verb == "drag") {
            c.kind = verb == "press" ? K::Press : verb == "click" ? K::Click : K::Drag;
            c.ref = ref();
        } else if (verb == "set") {
            set(c);
        } else if (verb == "delete") {
            expect_word("key");
            c.kind = K::DeleteKey;
            c.name = word("a key name");
        } else if (verb == "enable" || verb == "disable") {
            c.kind = verb == "enable" ? K::Enable : K::Disable;
            c.name = word("a class");
            class_named(c.name);
        } else if (verb == "place") {
            if (peek_is_number()) {
                c.kind = K::PlaceAt;
                for (int i = 0; i < 3; ++i)
                    c.numbers.push_back(number("a coordinate"));
                for (int i = 0; i < 2 && more(); ++i)
                    c.numbers.push_back(number("an angle"));
            } else {
                c.kind = K::PlaceRef;
                c.ref = ref();
            }
        } else if (verb == "look") {
            if (peek_is_number()) {
                c.kind = K::LookAngles;
                c.numbers = {number("a yaw"), number("a pitch")};
            } else {
                c.kind = K::LookRef;
                c.ref = ref();
            }
        } else if (verb == "goto") {
            c.kind = K::Goto;
            c.ref = ref();
            c.numbers.push_back(more() ? number("a distance") : 1.5);
        } else if (verb == "walk") {
            c.seconds = 60;
            if (peek_is_number()) {
                c.kind = K::WalkTo;
                for (int i = 0; i < 3; ++i)
                    c.numbers.push_back(number("a coordinate"));
            } else {
                c.kind = K::WalkRef;
                c.ref = ref();
            }
            if (more()) {
                expect_word("within");
                c.seconds = seconds();
            }
        } else if (verb == "ads") {
            c.kind = K::Ads;
            c.name = word("finished, skipped or failed");
            if (c.name != "finished" && c.name != "skipped" && c.name != "failed")
                throw ParseFailure{"ads takes finished, skipped or failed, not \"" + c.name + "\""};
        } else if (verb == "clock") {
            c.kind = K::Clock;
            c.name = word("an ISO-8601 date and time");
            if (!engine::LocalTime::parse(c.name))
                throw ParseFailure{"\"" + c.name + "\" is not an ISO-8601 date and time"};
        } else if (verb == "expect") {
            c.kind = K::Expect;
            c.expect = expectation();
        } else {
            throw ParseFailure{"unknown command \"" + verb + "\""};
        }
        done();
        return c;
    }

private:
    bool more() const { return at_ < tokens_.size(); }
    const Token& next(const std::string& what) {
        if (!more()) throw ParseFailure{"expected " + what};
        return tokens_[at_++];
    }
    std::string word(const std::string& what) {
        const Token& t = next(what);
        if (t.quoted) throw ParseFailure{"expected " + what + ", got \"" + t.text + "\""};
        return t.text;
    }
    void expect_word(const std::string& w) {
        if (word("\"" + w + "\"") != w) throw ParseFailure{"expected \"" + w + "\""};
    }
    std::string quoted(const std::string& what) {
        const Token& t = next(what);
        if (!t.quoted) throw ParseFailure{"expected " + what + " in double quotes"};
        return t.text;
    }
    void done() {
        if (more()) throw ParseFailure{"unexpected \"" + tokens_[at_].text + "\""};
    }
    bool peek_is_number() const {
        if (!more() || tokens_[at_].quoted) return false;
        double d;
        const std::string& s = tokens_[at_].text;
        auto r = std::from_chars(s.data(), s.data() + s.size(), d);
        return r.ec == std::errc{} && r.ptr == s.data() + s.size();
    }
    static double number_of(const Token& t, const std::string& what) {
        double d = 0;
        auto r = std::from_chars(t.text.data(), t.text.data() + t.text.size(), d);
        if (t.quoted || r.ec != std::errc{} || r.ptr != t.text.data() + t.text.size())
            throw ParseFailure{"expected " + what + ", got \"" + t.text + "\""};
        return d;
    }
    double number(const std::string& what) { return number_of(next(what), what); }
    double seconds() {
        double s = number("seconds");
        if (s < 0) throw ParseFailure{"a time can't be negative"};
        return s;
    }
    long long integer(const std::string& what) {
        const Token& t = next(what);
        long long v = 0;
        auto r = std::from_chars(t.text.data(), t.text.data() + t.text.size(), v);
        if (t.quoted || r.ec != std::errc{} || r.ptr != t.text.data() + t.text.size())
            throw ParseFailure{"expected " + what + ", got \"" + t.text + "\""};
        return v;
    }
    std::pair<std::string, std::string> dotted(const std::string& what) {
        const std::string w = word(what);
        const auto dot = w.find('.');
        if (dot == std::string::npos || dot == 0 || dot + 1 == w.size())
            throw ParseFailure{"expected " + what + ", got \"" + w + "\""};
        return {w.substr(0, dot), w.substr(dot + 1)};
    }
    static const engine::ClassInfo& class_named(const std::string& cls) {
        const engine::ClassInfo* info = engine::classes().find(cls);
        if (!info) throw ParseFailure{"unknown class \"" + cls + "\""};
        return *info;
    }
    static const engine::FieldInfo& field_of(const std::string& cls, const std::string& field) {
        const engine::FieldInfo* f = class_named(cls).field(field);
        if (!f) throw ParseFailure{"no field \"" + field + "\" in " + cls};
        return *f;
    }

    Ref ref() {
        const std::string w = word("an object reference");
        Ref r;
        r.text = w;
        if (w.size() > 1 && w[0] == '#') {
            r.kind = Ref::Kind::Name;
            r.name = w.substr(1);
        } else if (w.size() > 1 && w[0] == '@') {
            r.kind = Ref::Kind::Tag;
            r.name = w.substr(1);
        } else if (auto dot = w.find('.'); dot != std::string::npos) {
            r.kind = Ref::Kind::Field;
            r.cls = w.substr(0, dot);
            std::string field = w.substr(dot + 1);
            if (auto open = field.find('['); open != std::string::npos) {
                if (field.back() != ']') throw ParseFailure{"bad index in \"" + w + "\""};
                int i = -1;
                const std::string digits = field.substr(open + 1, field.size() - open - 2);
                auto res = std::from_chars(digits.data(), digits.data() + digits.size(), i);
                if (res.ec != std::errc{} || res.ptr != digits.data() + digits.size() || i < 0)
                    throw ParseFailure{"bad index in \"" + w + "\""};
                r.index = i;
                field = field.substr(0, open);
            }
            r.field = field;
            const engine::FieldInfo& f = field_of(r.cls, r.field);
            if (!engine::is_reference(f.kind) || f.kind == engine::FieldKind::Bindings)
                throw ParseFailure{r.cls + "." + r.field + " does not hold an object"};
            const bool list = f.kind == engine::FieldKind::ObjectList ||
                              f.kind == engine::FieldKind::ComponentList;
            if (r.index && !list) throw ParseFailure{r.cls + "." + r.field + " is not an array"};
        } else {
            r.kind = Ref::Kind::Class;
            r.cls = w;
            class_named(w);
        }
        return r;
    }

    engine::Value constant() {
        const Token& t = next("a value");
        if (t.quoted) return t.text;
        if (t.text == "true") return true;
        if (t.text == "false") return false;
        long long i = 0;
        auto r = std::from_chars(t.text.data(), t.text.data() + t.text.size(), i);
        if (r.ec == std::errc{} && r.ptr == t.text.data() + t.text.size())
            return static_cast<std::int64_t>(i);
        return number_of(t, "a number, true, false or quoted text");
    }

    Compare comparison() {
        const std::string w = word("a comparison");
        if (w == "==") return Compare::Eq;
        if (w == "!=") return Compare::Ne;
        if (w == "<") return Compare::Lt;
        if (w == "<=") return Compare::Le;
        if (w == ">") return Compare::Gt;
        if (w == ">=") return Compare::Ge;
        throw ParseFailure{"expected ==, !=, <, <=, > or >=, got \"" + w + "\""};
    }

    Expectation expectation() {
        Expectation e;
        for (std::size_t i = at_; i < tokens_.size(); ++i)
            e.source += (i == at_ ? "" : " ") +
                        (tokens_[i].quoted ? "\"" + tokens_[i].text + "\"" : tokens_[i].text);
        using K = Expectation::Kind;
        const std::string w = word("an expectation");
        if (w == "scene" && more() && !tokens_[at_].quoted && at_ + 1 == tokens_.size() &&
            tokens_[at_].text != "==") {
            e.kind = K::Scene;
            e.text = word("a scene name");
        } else if (w == "active" || w == "inactive") {
            e.kind = w == "active" ? K::Active : K::Inactive;
            e.a = ref();
        } else if (w == "text") {
            e.kind = K::Text;
            e.a = ref();
            if (more() && !tokens_[at_].quoted && tokens_[at_].text == "contains") {
                ++at_;
                e.kind = K::TextContains;
            }
            e.text = quoted("the text");
        } else if (w == "interactable" || w == "not-interactable") {
            e.kind = w == "interactable" ? K::Interactable : K::NotInteractable;
            e.a = ref();
        } else if (w == "colour") {
            e.kind = K::Colour;
            e.a = ref();
            for (double& c : e.colour)
                c = number("a colour component");
        } else if (w == "playing" || w == "silent") {
            e.kind = w == "playing" ? K::Playing : K::Silent;
            e.a = ref();
        } else if (w == "flag") {
            e.kind = K::Flag;
            e.a = ref();
            e.text = quoted("the flag name");
            const std::string b = word("true or false");
            if (b != "true" && b != "false") throw ParseFailure{"expected true or false"};
            e.flag = b == "true";
        } else if (w == "animating" || w == "not-animating") {
            e.kind = w == "animating" ? K::Animating : K::NotAnimating;
            e.a = ref();
        } else if (w == "log" || w == "no-log") {
            e.kind = w == "log" ? K::Log : K::NoLog;
            e.text = quoted("the text");
        } else if (w == "distance") {
            e.kind = K::Distance;
            e.a = ref();
            e.b = ref();
            e.compare = comparison();
            e.constant = number("a distance");
        } else {
            e.kind = K::Reading;
            e.reading = reading(w);
            e.compare = comparison();
            e.constant = constant();
        }
        return e;
    }

    Reading reading(const std::string& w) {
        Reading r;
        r.text = w;
        if (w == "key" || w == "text-key") {
            r.kind = w == "key" ? Reading::Kind::Key : Reading::Kind::TextKey;
            r.name = word("a key name");
            r.text += " " + r.name;
        } else if (w == "time.scale") {
            r.kind = Reading::Kind::TimeScale;
        } else if (w == "listener.volume") {
            r.kind = Reading::Kind::ListenerVolume;
        } else if (w == "scene") {
            r.kind = Reading::Kind::Scene;
        } else if (auto dot = w.find('.'); dot != std::string::npos) {
            r.kind = Reading::Kind::Field;
            r.cls = w.substr(0, dot);
            r.field = w.substr(dot + 1);
            const engine::FieldInfo& f = field_of(r.cls, r.field);
            if (engine::is_reference(f.kind))
                throw ParseFailure{r.cls + "." + r.field + " holds an object, not a value"};
        } else {
            throw ParseFailure{"unknown expectation \"" + w + "\""};
        }
        return r;
    }

    void set(Command& c) {
        const std::string w = word("key, text-key or Class.field");
        if (w == "key") {
            c.kind = Command::Kind::SetKey;
            c.name = word("a key name");
            const long long v = integer("an integer");
            if (v < INT32_MIN || v > INT32_MAX) throw ParseFailure{"not a 32-bit integer"};
            c.value = static_cast<std::int64_t>(v);
        } else if (w == "text-key") {
            c.kind = Command::Kind::SetTextKey;
            c.name = word("a key name");
            c.value = quoted("the text");
        } else {
            tokens_.insert(tokens_.begin() + static_cast<long>(at_), Token{w, false});
            auto [cls, field] = dotted("key, text-key or Class.field");
            const engine::FieldInfo& f = field_of(cls, field);
            if (engine::is_reference(f.kind))
                throw ParseFailure{cls + "." + field + " holds an object, not a value"};
            c.kind = Command::Kind::SetField;
            c.name = cls;
            c.field = field;
            c.value = constant();
        }
    }

    std::vector<Token> tokens_;
    std::size_t at_ = 0;
    const std::string& scenes_dir_;
};

} // namespace

ParseResult parse_playtest(const std::string& file, const std::string& text,
                           const std::string& scenes_dir) {
    ParseResult result;
    result.script.file = file;
    std::istringstream in(text);
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        try {
            std::vector<Token> tokens = tokenize(line);
            if (tokens.empty()) continue;
            Command c = LineParser(std::move(tokens), scenes_dir).command();
            c.line = number;
            result.script.commands.push_back(std::move(c));
        } catch (const ParseFailure& f) {
            result.errors.push_back(file + ":" + std::to_string(number) + ": " + f.why);
        }
    }
    return result;
}

ParseResult parse_playtest_file(const std::string& file, const std::string& scenes_dir) {
    std::ifstream in(file);
    if (!in) {
        ParseResult r;
        r.errors.push_back(file + ":0: cannot read the file");
        return r;
    }
    std::stringstream text;
    text << in.rdbuf();
    return parse_playtest(file, text.str(), scenes_dir);
}

} // namespace app
