// The quick reader of scene text against nlohmann's: the same document to the bit (types,
// numbers, keys) wherever it reads a text, and nothing it should leave to nlohmann.
#include "app/session/Session.h"
#include "engine/scene/SceneDocuments.h"
#include "engine/scene/detail/PlainJson.h"
#include "engine/scene/detail/SceneJson.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>

namespace {

using Json = nlohmann::json;

// Compares the stored bytes, so it suits types without padding, such as the double it is used for.
template <typename T> bool same_bits(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// operator== would call 1 and 1u and 1.0 equal, and 0.0 and -0.0.
bool same(const Json& a, const Json& b) {
    // Types come first because nlohmann keeps 7 as unsigned and -7 as signed; a reader that chose
    // the wrong kind fails here even if the value agrees.
    if (a.type() != b.type()) return false;
    switch (a.type()) {
    case Json::value_t::object: {
        // Equal sizes let the loop check only `i` against its end. nlohmann::json keeps keys
        // sorted, so walking both objects in step compares them whatever order the text had.
        if (a.size() != b.size()) return false;
        auto i = a.begin(), j = b.begin();
        for (; i != a.end(); ++i, ++j)
            if (i.key() != j.key() || !same(*i, *j)) return false;
        return true;
    }
    case Json::value_t::array:
        if (a.size() != b.size()) return false;
        for (std::size_t i = 0; i < a.size(); ++i)
            if (!same(a[i], b[i])) return false;
        return true;
    case Json::value_t::number_float:
        return same_bits(a.get<double>(), b.get<double>());
    case Json::value_t::number_integer:
        return a.get<std::int64_t>() == b.get<std::int64_t>();
    case Json::value_t::number_unsigned:
        return a.get<std::uint64_t>() == b.get<std::uint64_t>();
    // Null, booleans and strings: with the types known to be equal, == is exact for these.
    default:
        return a == b;
    }
}

Json by_nlohmann(const std::string& text) {
    // The third argument turns exceptions on, which the Texts cases need to tell a text nlohmann
    // rejects.
    return Json::parse(text, nullptr, true, /*ignore_comments=*/true);
}

TEST(PlainJson, ReadsEveryFileOfTheGameAsNlohmannDoes) {
    int files = 0;
    for (const auto& entry :
         std::filesystem::recursive_directory_iterator(app::default_scenes_dir())) {
        if (entry.path().extension() != ".json") continue;
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        // A file that could not be opened gives an empty text, which the quick reader declines, so
        // it fails here instead of being passed over.
        const auto quick = engine::parse_plain_json(text.str(), 200);
        ASSERT_TRUE(quick) << entry.path() << " was left to nlohmann";
        EXPECT_TRUE(same(*quick, by_nlohmann(text.str()))) << entry.path();
        ++files;
    }
    // Without a minimum, a wrong or empty directory would pass with nothing compared.
    EXPECT_GE(files, 10);
}

struct TextCase {
    const char* what;
    // A std::string and not a char pointer, because one case carries a NUL in the middle and gives
    // its length of 9 explicitly.
    std::string text;
    bool quick; // read by the quick reader; otherwise left to nlohmann
    // googletest finds this by argument lookup and prints the case's name instead of its text,
    // which for the nested cases is hundreds of brackets.
    friend void PrintTo(const TextCase& c, std::ostream* os) { *os << c.what; }
};

// nested(3) is "[[[]]]"; the depth must not be negative.
std::string nested(int depth) {
    return std::string(static_cast<std::size_t>(depth), '[') +
           std::string(static_cast<std::size_t>(depth), ']');
}

struct Texts : ::testing::TestWithParam<TextCase> {};

TEST_P(Texts, AreReadAsNlohmannReadsThemOrLeftToIt) {
    const TextCase& c = GetParam();
    // The depth limit of 200 is what the last two cases probe, with 200 levels read and 201
    // declined.
    const auto quick = engine::parse_plain_json(c.text, 200);
    ASSERT_EQ(quick.has_value(), c.quick);
    if (quick) {
        EXPECT_TRUE(same(*quick, by_nlohmann(c.text)));
        // The full scene reader must give the same document as the quick one does alone.
        EXPECT_TRUE(same(engine::parse_scene_text(c.text, "t.json"), *quick));
    }
    // An error is nlohmann's to report.
    bool nlohmann_reads = true;
    // Being declined does not make a text invalid: past_unsigned is left to nlohmann, which reads
    // it as a double. So nlohmann itself is asked whether the text is an error.
    try {
        by_nlohmann(c.text);
    } catch (const Json::exception&) {
        nlohmann_reads = false;
    }
    if (!nlohmann_reads) {
        // The refusal must not be swallowed on the way through the scene reader.
        EXPECT_THROW(engine::parse_scene_text(c.text, "t.json"), std::exception);
    }
}

// Number cases sit on both sides of a limit: 2^64 - 1 is read and 2^64 declined, -2^63 is read and
// one less declined.
INSTANTIATE_TEST_SUITE_P(
    Cases, Texts,
    ::testing::Values(
        TextCase{"empty_object", "{}", true}, TextCase{"empty_array", " [ ] ", true},
        TextCase{"scalars", R"([0, -0, 7, -7, true, false, null, "s"])", true},
        TextCase{"floats", "[0.5, -1.25e-3, 1E5, 2e+2, 0.1, 3.141592653589793238462643383279]",
                 true},
        TextCase{"float_edges", "[2.2250738585072014e-308, 1.7976931348623157e308, -0.0]", true},
        TextCase{"largest_unsigned", "18446744073709551615", true},
        TextCase{"past_unsigned", "18446744073709551616", false}, // nlohmann: a double
        TextCase{"least_signed", "-9223372036854775808", true},
        TextCase{"past_signed", "-9223372036854775809", false},
        TextCase{"float_too_large", "[1e400]", false},
        TextCase{"escapes", R"("a\"b\\c\/d\b\f\n\r\t")", true},
        TextCase{"unicode_escape", R"("\u00e9")", false},
        TextCase{"utf8_bytes", "\"caf\xc3\xa9\"", false},
        TextCase{"raw_tab_in_string", "\"a\tb\"", false},
        TextCase{"key_given_twice", R"({"a": 1, "b": [2], "a": {"c": 3}})", true},
        TextCase{"comments", "// x\n{ /* y ** / */ \"a\" : 1 } // end", true},
        TextCase{"crlf_comments", "// c\r\n{\"a\":1}\r\n", true},
        TextCase{"lone_carriage_return", "// c\r{\"a\":1}", false},
        TextCase{"unclosed_comment", "{} /* open", false}, TextCase{"lone_slash", "/ {}", false},
        TextCase{"trailing_comma", R"({"a":1,})", false},
        TextCase{"trailing_comma_array", "[1,]", false}, TextCase{"leading_zero", "01", false},
        TextCase{"bare_point", "[1.]", false}, TextCase{"short_literal", "tru", false},
        TextCase{"nothing", "", false}, TextCase{"after_the_end", "{} x", false},
        TextCase{"byte_order_mark", "\xEF\xBB\xBF{}", false},
        TextCase{"nul_in_comment", std::string("// a\0b\n{}", 9), false},
        TextCase{"deepest_allowed", nested(200), true}, TextCase{"too_deep", nested(201), false}));

} // namespace
