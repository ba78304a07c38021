/*
 * Turns a playtest script into a list of commands, or into error messages that carry a line
 * number. Text is cut into lines, each non-blank line into tokens, and a fresh LineParser walks
 * those tokens once with a cursor: the first word picks a method from a table, and that method
 * fills the Command. Classes, fields and operations are looked up in the engine's reflection data
 * while parsing, so a misspelt one is reported with its line. A problem inside a line is thrown as
 * a ParseFailure and caught per line, so one bad line does not hide the next.
 */
#include "app/playtest/PlaytestParser.h"

#include "engine/core/Reflection.h"
#include "engine/platform/Clock.h"
#include "engine/platform/TextFile.h"

#include <array>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <sstream>

namespace app {
namespace {

// Longer than any level, short enough that the tick counter never overflows.
constexpr double kMaxSeconds = 86400;
// A day of frames at 60 a second: a count past it would run for ever in all but name.
constexpr long long kMaxFrames = 5184000;
// Farther than the house is wide; a view search this far still ends.
constexpr double kMaxDistance = 100;
// The widest screen a recorded session's pointer reports, in pixels, and how far from it a
// pointer point may lie (a held button follows the mouse out of the window).
constexpr double kMaxScreen = 16384;

// The quotes are stripped from `text`, so the flags are what tells "down" in quotes from the
// keyword down. At most one of them is set: a bare word has neither.
struct Token {
    std::string text;
    bool quoted = false;
    bool name = false; // #"name with blanks": `text` is the name
};

// Carries the reason alone; parse_playtest catches it and puts the file and line number in front.
// Throwing lets a helper many calls deep give up on the line without each caller checking a
// result.
struct ParseFailure {
    std::string why;
};

// Reads "..." from `at` (on the opening quote); leaves `at` after the closing one.
std::string quoted_text(const std::string& line, std::size_t& at) {
    std::string text;
    ++at;
    while (at < line.size()) {
        // Two escapes exist, \" and \\. A backslash before anything else stays in the text as it
        // is, so \n gives a backslash and an n, not a line break.
        if (line[at] == '\\' && at + 1 < line.size() &&
            (line[at + 1] == '"' || line[at + 1] == '\\')) {
            text += line[at + 1];
            at += 2;
        } else if (line[at] == '"') {
            ++at;
            return text;
        } else {
            text += line[at++];
        }
    }
    // The line ran out before a closing quote; a text can't go on to the next line, since tokens
    // are cut from one line at a time.
    throw ParseFailure{"unterminated text"};
}

// Blanks part the bare words, but a quoted text ends at its closing quote, blank or not: "a"b
// gives two tokens. A quote inside a bare word is an ordinary character. A line that is blank or
// starts with # gives no tokens.
std::vector<Token> tokenize(const std::string& line) {
    std::vector<Token> out;
    std::size_t i = 0;
    while (i < line.size()) {
        const char c = line[i];
        // The length is tested first, so a # that ends the line counts as followed by a blank. In
        // `press #Door # open it` the first # starts a token and the second starts the comment.
        const bool next_blank = i + 1 == line.size() || line[i + 1] == ' ' || line[i + 1] == '\t';
        if (c == ' ' || c == '\t' || c == '\r') {
            ++i;
        } else if (c == '#' && (out.empty() || next_blank)) {
            break; // a comment; "#name" elsewhere names an object
        } else if (c == '#' && line[i + 1] == '"') {
            // Steps over the # because quoted_text expects to stand on the opening quote.
            ++i;
            out.push_back({quoted_text(line, i), false, true});
        } else if (c == '"') {
            out.push_back({quoted_text(line, i), true});
        } else {
            // A bare word runs to the next blank, so `#Door` keeps its # here and ref() takes it
            // off later.
            std::size_t end = line.find_first_of(" \t\r", i);
            if (end == std::string::npos) end = line.size();
            out.push_back({line.substr(i, end - i), false});
            i = end;
        }
    }
    return out;
}

// Puts back the marks that tokenize() removed, for messages and for the text kept with references
// and expectations. Escapes inside the text are not put back.
std::string as_written(const Token& t) {
    if (t.name) return "#\"" + t.text + "\"";
    return t.quoted ? "\"" + t.text + "\"" : t.text;
}

// Lists whose elements are objects: ref() lets them take an index, while field_reading() gives
// nothing but their length. The number lists below are the other way round, as their elements are
// values.
bool is_list(engine::FieldKind k) {
    return k == engine::FieldKind::ObjectList || k == engine::FieldKind::ComponentList;
}
// An array of numbers or texts, read by element.
bool is_value_list(engine::FieldKind k) {
    return k == engine::FieldKind::IntList;
}

// Parses one line and is then used up: the cursor at_ never goes back, and some methods change
// tokens_ on the way. Methods named after a verb fill the Command; the helpers further down take
// tokens from the cursor and throw when one does not fit.
class LineParser {
public:
    LineParser(std::vector<Token> tokens, const std::string& scenes_dir)
        : tokens_(std::move(tokens)), scenes_dir_(scenes_dir) {}

    // Finds the verb in kVerbs and hands the rest of the line to its method, along with the verb
    // itself, because several verbs share a method.
    Command command() {
        Command c;
        const std::string verb = word("a command");
        const Verb* v = nullptr;
        for (const Verb& candidate : kVerbs)
            if (candidate.name == verb) v = &candidate;
        if (!v) throw ParseFailure{"unknown command \"" + verb + "\""};
        (this->*v->parse)(c, verb);
        // The verb methods stop after the words they know, so leftovers are caught here for them
        // all: `app pause now` fails on "now".
        done();
        return c;
    }

private:
    using K = Command::Kind;
    using VerbParser = void (LineParser::*)(Command&, const std::string& verb);
    // One row of the verb table; the member pointer must be called on an object, hence the
    // `this->*` in command().
    struct Verb {
        std::string_view name;
        VerbParser parse;
    };
    // The size is part of the type, so a new verb needs the number raised here and at the
    // definition. Too many rows do not compile; too few would leave a row with an empty name and a
    // null pointer at the end.
    static const std::array<Verb, 27> kVerbs;

    void load(Command& c, const std::string&) {
        c.kind = K::Load;
        c.name = word("a scene name");
        // Looks for the scene's file at parse time, so the result depends on scenes_dir_ as it is
        // on disk at that moment.
        if (!std::filesystem::exists(scenes_dir_ + "/" + c.name + ".json"))
            throw ParseFailure{"unknown scene \"" + c.name + "\""};
    }
    void frames(Command& c, const std::string&) {
        c.kind = K::Frames;
        c.count = frame_count();
    }
    void wait(Command& c, const std::string&) {
        c.kind = K::Wait;
        c.seconds = seconds();
    }
    void until(Command& c, const std::string&) {
        c.kind = K::Until;
        // The limit in seconds when the line gives none; walk uses the same 60.
        c.seconds = 60;
        // "within SECONDS" closes the line when present.
        if (tokens_.size() >= 2 && !tokens_[tokens_.size() - 2].quoted &&
            tokens_[tokens_.size() - 2].text == "within") {
            // An expectation has no fixed length, so the limit is found from the end and cut off
            // before expectation() runs. `until active #Door within 5` has five tokens; the last
            // two go, leaving `until active #Door` and a limit of 5. The token is copied first
            // because the resize destroys it.
            Token s = tokens_.back();
            tokens_.resize(tokens_.size() - 2);
            c.seconds = seconds_of(s);
        }
        c.expect = expectation();
    }
    // Shared by tap and call. The class must be known before its operation can be looked up, so an
    // unknown class is the error reported first.
    void operation(Command& c, const std::string& verb) {
        c.kind = verb == "tap" ? K::Tap : K::Call;
        auto [cls, op] = dotted("Class.operation");
        const engine::OperationInfo* info = class_named(cls).operation(op);
        if (!info) throw ParseFailure{"no operation \"" + op + "\" in " + cls};
        c.name = cls;
        c.operation = op;
        if (more()) {
            const long long v = integer("an integer argument");
            // Checked before the cast to int, which would otherwise turn a larger number into a
            // different one without a word.
            if (v < INT32_MIN || v > INT32_MAX) throw ParseFailure{"not a 32-bit integer"};
            c.argument = static_cast<int>(v);
        }
        // A call must match the operation: an integer where it takes one, nothing where it does
        // not. A tap is not held to this.
        if (verb == "call" && info->takes_int != c.argument.has_value())
            throw ParseFailure{cls + "." + op +
                               (info->takes_int ? " needs an integer" : " takes no argument")};
    }
    void on_ref(Command& c, const std::string& verb) {
        c.kind = verb == "press" ? K::Press : verb == "click" ? K::Click : K::Touch;
        // A drag is a touch in the moved phase: `drag #Lid` gives the same kind, phase and
        // reference as `touch moved #Lid`.
        c.phase = engine::TouchPhase::moved; // drag
        c.ref = ref();
    }
    void touch(Command& c, const std::string&) {
        c.kind = K::Touch;
        c.phase = phase("touch", false);
        c.ref = ref();
    }
    // A recorded finger may also have been cancelled (the window lost its focus under it).
    engine::TouchPhase phase(const char* verb, bool canceled) {
        static const std::pair<const char*, engine::TouchPhase> phases[] = {
            {"began", engine::TouchPhase::began},
            {"moved", engine::TouchPhase::moved},
            {"stationary", engine::TouchPhase::stationary},
            {"ended", engine::TouchPhase::ended},
            {"canceled", engine::TouchPhase::canceled}};
        // The wording follows `canceled`, so the message offers just the phases that this verb
        // accepts.
        const std::string names = canceled ? "began, moved, stationary, ended or canceled"
                                           : "began, moved, stationary or ended";
        const std::string w = word(names);
        // "canceled" is in the table for both verbs; for touch the second test passes over it, and
        // the word ends in the error below.
        for (const auto& [name, p] : phases)
            if (w == name && (canceled || p != engine::TouchPhase::canceled)) return p;
        throw ParseFailure{std::string(verb) + " takes " + names + ", not \"" + w + "\""};
    }
    // screen W H: the size of the screen the pointer below is on, in whole pixels.
    void screen(Command& c, const std::string&) {
        c.kind = K::Screen;
        // The order of the loop is the order in `numbers`: width first, then height.
        for (const char* what : {"a width", "a height"}) {
            const long long v = integer(what);
            if (v < 1 || v > static_cast<long long>(kMaxScreen))
                throw ParseFailure{"a screen's side is 1 to 16384 pixels"};
            c.numbers.push_back(static_cast<double>(v));
        }
    }
    // Appends x, then y. The limit is on the size of each, so negative points pass: -20 is a point
    // left of or above the screen, while 16385 and -16385 are refused.
    void point(Command& c) {
        for (const char* what : {"an x", "a y"}) {
            const double v = number(what);
            if (std::fabs(v) > kMaxScreen)
                throw ParseFailure{"a screen point lies within 16384 pixels of the screen"};
            c.numbers.push_back(v);
        }
    }
    // mouse X Y [down] [up]: the pointer there; the primary button pressed, then let go.
    void mouse(Command& c, const std::string&) {
        c.kind = K::Mouse;
        point(c);
        // The order is fixed. `mouse 5 5 down up` sets both flags, but in `mouse 5 5 up down` the
        // word "down" is left over and done() refuses it.
        if (more() && tokens_[at_].text == "down" && !tokens_[at_].quoted) {
            c.down = true;
            ++at_;
        }
        if (more()) {
            expect_word("up");
            c.up = true;
        }
    }
    void finger(Command& c, const std::string&) {
        c.kind = K::Finger;
        c.phase = phase("finger", true);
        point(c);
    }
    void answer(Command& c, const std::string&) {
        c.kind = K::Answer;
        // With `false`, "held" is refused: an answer has to end the video, not leave it open.
        c.name = ad_outcome("answer", false);
    }
    void app(Command& c, const std::string&) {
        const std::string w = word("pause or resume");
        if (w != "pause" && w != "resume")
            throw ParseFailure{"app takes pause or resume, not \"" + w + "\""};
        c.kind = w == "pause" ? K::AppPause : K::AppResume;
    }
    // Serves the verb `delete`, which C++ reserves and so can't name a method.
    void remove(Command& c, const std::string&) {
        expect_word("key");
        c.kind = K::DeleteKey;
        c.name = word("a key name");
    }
    void toggle(Command& c, const std::string& verb) {
        c.kind = verb == "enable" ? K::Enable : K::Disable;
        c.name = word("a class");
        // Called for its exception alone; the class it returns is not needed.
        class_named(c.name);
    }
    void place(Command& c, const std::string&) {
        // The first token decides the form: a number means coordinates, anything else a reference.
        // `numbers` then holds three coordinates and up to two angles, so its size tells how many
        // angles were written: `place 1 0 2 90` gives 4.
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
    }
    void look(Command& c, const std::string&) {
        if (peek_is_number()) {
            c.kind = K::LookAngles;
            // A braced list is evaluated from left to right, so the yaw is read before the pitch.
            // Arguments in a plain function call would not have that guarantee.
            c.numbers = {number("a yaw"), number("a pitch")};
        } else {
            c.kind = K::LookRef;
            c.ref = ref();
        }
    }
    // move X Y [N]: N frames (default 1) of the player's walking input, as a stick or the
    // keys give it: x strafes right, y walks forward, within the unit circle.
    void move(Command& c, const std::string&) {
        c.kind = K::Move;
        c.numbers = {number("a strafe"), number("a walk")};
        // The small allowance admits a diagonal rounded to print: 0.7071068 0.7071068 has a length
        // of about 1.00000003, just over 1.
        if (std::hypot(c.numbers[0], c.numbers[1]) > 1.0 + 1e-6)
            throw ParseFailure{"a walking input lies within the unit circle"};
        c.count = more() ? frame_count() : 1;
    }
    void go_to(Command& c, const std::string&) {
        c.kind = K::Goto;
        c.ref = ref();
        // The distance is stored in numbers[0] whether written or not, and the default passes
        // through the same check. Zero is refused.
        c.numbers.push_back(more() ? number("a distance") : 1.5);
        if (!(c.numbers[0] > 0 && c.numbers[0] <= kMaxDistance))
            throw ParseFailure{"a distance must be more than 0 and at most 100"};
    }
    void walk(Command& c, const std::string&) {
        c.seconds = 60;
        if (peek_is_number()) {
            c.kind = K::WalkTo;
            for (int i = 0; i < 3; ++i)
                c.numbers.push_back(number("a coordinate"));
        } else {
            c.kind = K::WalkRef;
            c.ref = ref();
        }
        // A reference is one token and coordinates are three, so "within" can be read in order
        // here, without the search from the end that until needs.
        if (more()) {
            expect_word("within");
            c.seconds = seconds();
        }
    }
    void ads(Command& c, const std::string&) {
        c.kind = K::Ads;
        c.name = ad_outcome("ads", true);
    }
    // How a rewarded video ends; `ads` may instead hold it open for an `answer`.
    std::string ad_outcome(const char* verb, bool held) {
        // Wanted words go to word() as its description, so a missing outcome is reported as
        // "expected finished, skipped or failed".
        const std::string w =
            word(held ? "finished, skipped, failed or held" : "finished, skipped or failed");
        if (w == "finished" || w == "skipped" || w == "failed" || (held && w == "held")) return w;
        throw ParseFailure{std::string(verb) + " takes finished, skipped or failed" +
                           (held ? " (or held)" : "") + ", not \"" + w + "\""};
    }
    void clock(Command& c, const std::string&) {
        c.kind = K::Clock;
        c.name = word("an ISO-8601 date and time");
        // The parsed time serves as a check and is dropped; the command carries the text as
        // written.
        if (!engine::LocalTime::parse(c.name))
            throw ParseFailure{"\"" + c.name + "\" is not an ISO-8601 date and time"};
    }
    void expect(Command& c, const std::string&) {
        c.kind = K::Expect;
        c.expect = expectation();
    }

    bool more() const { return at_ < tokens_.size(); }
    // The one place where a token is taken, apart from keywords that a caller has already looked
    // at and skips. The result refers into tokens_, so it must not be held while tokens_ is
    // resized or inserted into.
    const Token& next(const std::string& what) {
        if (!more()) throw ParseFailure{"expected " + what};
        return tokens_[at_++];
    }
    // Quoted texts and #"..." names are refused, so a keyword or class can't be written in quotes.
    // Returns a copy, which stays valid when tokens_ changes.
    std::string word(const std::string& what) {
        const Token& t = next(what);
        if (t.quoted || t.name) throw ParseFailure{"expected " + what + ", got " + as_written(t)};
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
    static bool is_number(const Token& t) {
        if (t.quoted || t.name) return false;
        double d;
        auto r = std::from_chars(t.text.data(), t.text.data() + t.text.size(), d);
        // The whole token must be used up, so "1.5m" is no number. "nan" and "inf" do count here:
        // `place nan 0 0` takes the coordinate form and is then refused by number_of().
        return r.ec == std::errc{} && r.ptr == t.text.data() + t.text.size();
    }
    bool peek_is_number() const { return more() && is_number(tokens_[at_]); }
    // Every number of a script is finite: "nan" and "inf" would run for ever or not at all.
    static double number_of(const Token& t, const std::string& what) {
        double d = 0;
        auto r = std::from_chars(t.text.data(), t.text.data() + t.text.size(), d);
        // The two tests differ: "1e999" is out of range and fails through `ec`, while "inf" reads
        // well and is stopped by isfinite.
        if (t.quoted || t.name || r.ec != std::errc{} || r.ptr != t.text.data() + t.text.size() ||
            !std::isfinite(d))
            throw ParseFailure{"expected " + what + ", got \"" + t.text + "\""};
        return d;
    }
    double number(const std::string& what) { return number_of(next(what), what); }
    // Takes a token, not the cursor, because until has already cut its token from the line.
    static double seconds_of(const Token& t) {
        const double s = number_of(t, "seconds");
        if (s < 0) throw ParseFailure{"a time can't be negative"};
        if (s > kMaxSeconds) throw ParseFailure{"a time can't be more than 86400 s"};
        return s;
    }
    double seconds() { return seconds_of(next("seconds")); }
    long long integer(const std::string& what) {
        const Token& t = next(what);
        long long v = 0;
        // Reading stops at a character that is no digit, so "3.0" fails the end test; a number too
        // big for 64 bits fails through `ec`.
        auto r = std::from_chars(t.text.data(), t.text.data() + t.text.size(), v);
        if (t.quoted || t.name || r.ec != std::errc{} || r.ptr != t.text.data() + t.text.size())
            throw ParseFailure{"expected " + what + ", got \"" + t.text + "\""};
        return v;
    }
    long long frame_count() {
        const long long n = integer("a number of frames");
        // Zero passes: `frames 0` is a valid line.
        if (n < 0) throw ParseFailure{"a number of frames can't be negative"};
        if (n > kMaxFrames) throw ParseFailure{"a number of frames can't be more than 5184000"};
        return n;
    }
    std::pair<std::string, std::string> dotted(const std::string& what) {
        const std::string w = word(what);
        // Splits at the first dot and both sides must have text. Later dots stay in the second
        // part: `A.b.c` gives "A" and "b.c".
        const auto dot = w.find('.');
        if (dot == std::string::npos || dot == 0 || dot + 1 == w.size())
            throw ParseFailure{"expected " + what + ", got \"" + w + "\""};
        return {w.substr(0, dot), w.substr(dot + 1)};
    }
    // Either returns the class or throws, so callers need no null check; field_of() works the same
    // way for a field.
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
    // "[3]" → 3
    static int index_of(const std::string& brackets, const std::string& whole) {
        // Three characters are the least that can hold a digit between the brackets.
        if (brackets.size() < 3 || brackets.front() != '[' || brackets.back() != ']')
            throw ParseFailure{"bad index in \"" + whole + "\""};
        int i = -1;
        const char* first = brackets.data() + 1;
        const char* last = brackets.data() + brackets.size() - 1;
        auto res = std::from_chars(first, last, i);
        // "[1][2]" starts and ends with the right brackets, but reading stops at the inner one,
        // short of `last`. "[-1]" does parse, which is why the sign is tested too.
        if (res.ec != std::errc{} || res.ptr != last || i < 0)
            throw ParseFailure{"bad index in \"" + whole + "\""};
        return i;
    }

    // Takes exactly one token. Classes and fields are checked against the reflection data; names,
    // tags and paths are stored unchecked. The prefixes are tested before the dot, so `#Lamp.1` is
    // an object's name and not a field.
    Ref ref() {
        const Token& t = next("an object reference");
        Ref r;
        r.text = as_written(t);
        if (t.name) {
            r.kind = Ref::Kind::Name;
            r.name = t.text;
            return r;
        }
        if (t.quoted) throw ParseFailure{"expected an object reference, got " + r.text};
        const std::string& w = t.text;
        if (w.size() > 1 && w[0] == '#') {
            r.kind = Ref::Kind::Name;
            r.name = w.substr(1);
        } else if (w.size() > 1 && w[0] == '@') {
            r.kind = Ref::Kind::Tag;
            r.name = w.substr(1);
        } else if (w.size() > 1 && w[0] == '/') {
            r.kind = Ref::Kind::Path;
            // A path keeps its leading slash, whereas names and tags lose their prefix.
            r.name = w;
        } else if (auto dot = w.find('.'); dot != std::string::npos) {
            r.kind = Ref::Kind::Field;
            r.cls = w.substr(0, dot);
            std::string field = w.substr(dot + 1);
            // The index must come off before the lookup, which knows the bare field name:
            // `Hall.doors[2]` becomes class Hall, field doors, index 2.
            if (auto open = field.find('['); open != std::string::npos) {
                r.index = index_of(field.substr(open), w);
                field = field.substr(0, open);
            }
            r.field = field;
            const engine::FieldInfo& f = field_of(r.cls, r.field);
            // Bindings are turned away whatever is_reference() says of them.
            if (!engine::is_reference(f.kind) || f.kind == engine::FieldKind::Bindings)
                throw ParseFailure{r.cls + "." + r.field + " does not hold an object"};
            if (r.index && !is_list(f.kind))
                throw ParseFailure{r.cls + "." + r.field + " is not an array"};
        } else {
            r.kind = Ref::Kind::Class;
            r.cls = w;
            class_named(w);
        }
        return r;
    }

    // The order of the tests settles the type. Quotes come first, so "true" in quotes is text.
    // Integers come before fractions: 3 is stored as a 64-bit integer, 3.0 as a double, and
    // 99999999999999999999, too big for an integer, falls through to a double.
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
    bool peek_is_constant() const {
        if (!more()) return true; // constant() says what is missing
        const Token& t = tokens_[at_];
        return t.quoted || t.text == "true" || t.text == "false" || is_number(t);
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

    using E = Expectation::Kind;
    using BodyParser = void (LineParser::*)(Expectation&, const std::string& word);
    // The row holds the kind as well as the parser, so that opposites such as active and inactive
    // can share one method.
    struct Body {
        std::string_view name;
        E kind;
        BodyParser parse;
    };
    static const std::array<Body, 16> kBodies;

    void body_scene(Expectation& e, const std::string&) { e.text = word("a scene name"); }
    void body_ref(Expectation& e, const std::string&) { e.a = ref(); }
    void body_text(Expectation& e, const std::string&) {
        e.a = ref();
        // The word counts as the keyword only without quotes: in `text #Sign "contains"` it is the
        // text to compare with.
        if (more() && !tokens_[at_].quoted && tokens_[at_].text == "contains") {
            ++at_;
            e.kind = E::TextContains;
        }
        e.text = quoted("the text");
    }
    void body_colour(Expectation& e, const std::string&) {
        e.a = ref();
        // Runs over the whole array, so every component has to be written; a missing one is an
        // error, not a default.
        for (double& c : e.colour)
            c = number("a colour component");
    }
    void body_flag(Expectation& e, const std::string&) {
        e.a = ref();
        e.text = quoted("the flag name");
        const std::string b = word("true or false");
        if (b != "true" && b != "false") throw ParseFailure{"expected true or false"};
        e.flag = b == "true";
    }
    void body_log(Expectation& e, const std::string&) { e.text = quoted("the text"); }
    void body_distance(Expectation& e, const std::string&) {
        e.a = ref();
        e.b = ref();
        e.compare = comparison();
        e.constant = number("a distance");
    }
    void body_none(Expectation&, const std::string&) {}

    Expectation expectation() {
        Expectation e;
        // Keeps the expectation as text before the cursor moves. It runs to the end of the line,
        // which for until no longer includes the "within" part.
        for (std::size_t i = at_; i < tokens_.size(); ++i)
            e.source += (i == at_ ? "" : " ") + as_written(tokens_[i]);
        const std::string w = word("an expectation");
        // "scene NAME" is the scene check; "scene == ..." reads the scene's name.
        const bool scene_check = w == "scene" && more() && !tokens_[at_].quoted &&
                                 at_ + 1 == tokens_.size() && tokens_[at_].text != "==";
        for (const Body& b : kBodies)
            if (b.name == w && (w != "scene" || scene_check)) {
                // Set before the parser runs, because body_text may replace it with TextContains.
                e.kind = b.kind;
                (this->*b.parse)(e, w);
                return e;
            }
        // A word that is not in the table must be something to read and compare. A misspelling
        // without a dot ends in reading() as an unknown expectation.
        e.kind = E::Reading;
        e.reading = reading(w);
        e.compare = comparison();
        // The right side may be a constant or a second reading, so `Hall.count == Hall.limit`
        // compares two fields.
        if (peek_is_constant())
            e.constant = constant();
        else
            e.other = reading(word("a value"));
        return e;
    }

    // The first word has been taken by the caller; this takes a second one where the kind needs
    // it, and adds it to `text`. The fixed names with a dot are tested before the general dot
    // case, which would look for a class called "time" or "listener".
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
        } else if (w == "volume") {
            r.kind = Reading::Kind::Volume;
            r.ref = ref();
            r.text += " " + r.ref.text;
        } else if (auto dot = w.find('.'); dot != std::string::npos) {
            field_reading(r, w, dot);
        } else {
            throw ParseFailure{"unknown expectation \"" + w + "\""};
        }
        return r;
    }

    // Class.field, Class.field.x, Class.field[i], Class.field.length
    void field_reading(Reading& r, const std::string& w, std::size_t dot) {
        using engine::FieldKind;
        r.kind = Reading::Kind::Field;
        r.cls = w.substr(0, dot);
        const std::string rest = w.substr(dot + 1);
        // The field's name ends at the first dot or bracket and the rest is the suffix:
        // `Hall.pos.y` gives "pos" and ".y". With neither, substr takes everything and the suffix
        // is empty.
        const std::size_t end = rest.find_first_of(".[");
        r.field = rest.substr(0, end);
        const std::string suffix = end == std::string::npos ? "" : rest.substr(end);
        const engine::FieldInfo& f = field_of(r.cls, r.field);
        const std::string name = r.cls + "." + r.field;
        // Comes before the reference check below: a list of objects has a length to compare,
        // though its elements are not values.
        if (suffix == ".length") {
            if (!is_list(f.kind) && !is_value_list(f.kind))
                throw ParseFailure{name + " is not an array"};
            r.length = true;
            return;
        }
        if (engine::is_reference(f.kind))
            throw ParseFailure{name + " holds an object, not a value"};
        // A number list can't be compared whole, so it needs an index here; the index is checked
        // for form, not against the list's length.
        if (is_value_list(f.kind)) {
            if (suffix.empty() || suffix[0] != '[')
                throw ParseFailure{name + " is an array: read " + name + "[i] or " + name +
                                   ".length"};
            r.index = index_of(suffix, w);
            return;
        }
        if (suffix.empty()) return;
        static const std::string axes = "xyzw";
        if (suffix.size() == 2 && suffix[0] == '.' && axes.find(suffix[1]) != std::string::npos) {
            const int axis = static_cast<int>(axes.find(suffix[1]));
            // Zero marks a kind that is not a vector. `.w` is axis 3: refused for a Vec3, whose
            // size is 3, and accepted for a Vec4.
            const int size = f.kind == FieldKind::Vec3 ? 3 : f.kind == FieldKind::Vec4 ? 4 : 0;
            if (size == 0) throw ParseFailure{name + " is not a vector"};
            if (axis >= size) throw ParseFailure{name + " has no component " + suffix};
            r.component = axis;
            return;
        }
        if (suffix[0] == '[') {
            index_of(suffix, w); // a bad index says so before the field's kind does
            throw ParseFailure{name + " is not an array"};
        }
        throw ParseFailure{"unexpected \"" + suffix + "\" after " + name};
    }

    void set(Command& c, const std::string&) {
        const std::string w = word("key, text-key or Class.field");
        if (w == "key") {
            c.kind = Command::Kind::SetKey;
            c.name = word("a key name");
            const long long v = integer("an integer");
            if (v < INT32_MIN || v > INT32_MAX) throw ParseFailure{"not a 32-bit integer"};
            // The range is 32 bits, but the stored type is the same 64-bit integer that constant()
            // gives.
            c.value = static_cast<std::int64_t>(v);
        } else if (w == "text-key") {
            c.kind = Command::Kind::SetTextKey;
            c.name = word("a key name");
            c.value = quoted("the text");
        } else {
            // The word was taken to see which form this is, and dotted() reads from the cursor, so
            // a copy is put in front of it. `set Hall.count 5` becomes `set Hall.count Hall.count
            // 5` with the cursor on the second copy, and 5 is next for constant().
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

    // The parser's own copy, since until shortens it and set adds to it.
    std::vector<Token> tokens_;
    std::size_t at_ = 0;
    // A reference, so the caller's string must outlive the parser; parse_playtest uses up each
    // parser within a single statement.
    const std::string& scenes_dir_;
};

// The order of rows does not matter, but names must differ: command() searches to the end, and a
// later duplicate would win.
const std::array<LineParser::Verb, 27> LineParser::kVerbs = {{
    {"load", &LineParser::load},      {"frames", &LineParser::frames},
    {"wait", &LineParser::wait},      {"until", &LineParser::until},
    {"tap", &LineParser::operation},  {"call", &LineParser::operation},
    {"press", &LineParser::on_ref},   {"click", &LineParser::on_ref},
    {"drag", &LineParser::on_ref},    {"touch", &LineParser::touch},
    {"app", &LineParser::app},        {"set", &LineParser::set},
    {"delete", &LineParser::remove},  {"enable", &LineParser::toggle},
    {"disable", &LineParser::toggle}, {"place", &LineParser::place},
    {"look", &LineParser::look},      {"goto", &LineParser::go_to},
    {"walk", &LineParser::walk},      {"ads", &LineParser::ads},
    {"clock", &LineParser::clock},    {"expect", &LineParser::expect},
    {"move", &LineParser::move},      {"screen", &LineParser::screen},
    {"mouse", &LineParser::mouse},    {"finger", &LineParser::finger},
    {"answer", &LineParser::answer},
}};

// Here the first matching row wins. The "scene" row is skipped when the line compares the scene's
// name, and "text" gives the starting kind, which its parser may change.
const std::array<LineParser::Body, 16> LineParser::kBodies = {{
    {"scene", E::Scene, &LineParser::body_scene},
    {"active", E::Active, &LineParser::body_ref},
    {"inactive", E::Inactive, &LineParser::body_ref},
    {"text", E::Text, &LineParser::body_text},
    {"interactable", E::Interactable, &LineParser::body_ref},
    {"not-interactable", E::NotInteractable, &LineParser::body_ref},
    {"colour", E::Colour, &LineParser::body_colour},
    {"playing", E::Playing, &LineParser::body_ref},
    {"silent", E::Silent, &LineParser::body_ref},
    {"flag", E::Flag, &LineParser::body_flag},
    {"animating", E::Animating, &LineParser::body_ref},
    {"not-animating", E::NotAnimating, &LineParser::body_ref},
    {"log", E::Log, &LineParser::body_log},
    {"no-log", E::NoLog, &LineParser::body_log},
    {"distance", E::Distance, &LineParser::body_distance},
    {"quit", E::Quit, &LineParser::body_none},
}};

} // namespace

// Good lines are kept even when others fail, so a caller must look at `errors` before using the
// script: it may have gaps.
ParseResult parse_playtest(const std::string& file, const std::string& text,
                           const std::string& scenes_dir) {
    ParseResult result;
    result.script.file = file;
    std::istringstream in(text);
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        try {
            std::vector<Token> tokens = tokenize(line);
            // Blank and comment lines add no command but still raise `number`, so the numbers
            // match the lines in the file.
            if (tokens.empty()) continue;
            Command c = LineParser(std::move(tokens), scenes_dir).command();
            // The parser sees tokens alone and does not know its line, so the number is added
            // here.
            c.line = number;
            result.script.commands.push_back(std::move(c));
        } catch (const ParseFailure& f) {
            result.errors.push_back(file + ":" + std::to_string(number) + ": " + f.why);
        }
    }
    return result;
}

ParseResult parse_playtest_file(const std::string& file, const std::string& scenes_dir) {
    ParseResult r;
    // A script may come through a pipe; a device that never ends (/dev/zero) stops at the bound.
    const auto read = engine::read_text_file(file, kMaxPlaytestBytes, engine::Streams::Read);
    switch (read.status) {
    case engine::TextFile::Status::Read:
        return parse_playtest(file, read.text, scenes_dir);
    case engine::TextFile::Status::Folder:
        r.errors.push_back(file + ":0: is a folder, not a playtest file");
        break;
    case engine::TextFile::Status::TooLarge:
        r.errors.push_back(file + ":0: is larger than 1 MiB; a playtest is a short text file");
        break;
    case engine::TextFile::Status::Missing:
    case engine::TextFile::Status::NotAFile:
    case engine::TextFile::Status::Unreadable:
        r.errors.push_back(file + ":0: cannot read the file");
        break;
    }
    return r;
}

} // namespace app
