// Json's text: what it reads, what it refuses and where, and the indented form reading back the
// same.
#include <gtest/gtest.h>

#include "app/Json.h"

namespace {

// A failed parse is reported with EXPECT_TRUE, which doesn't stop the test, so the caller still
// compares whatever json holds and the table goes on to its next row.
app::Json parsed(const std::string& text) {
    app::Json json;
    std::string error;
    EXPECT_TRUE(app::Json::Parse(text, json, error)) << text << ": " << error;
    return json;
}

}  // namespace

TEST(JsonText, ReadsWhatItWrites) {
    const struct {
        const char* text;
        const char* written;
    } cases[] = {
        {" 42 ", "42"},
        {"-7", "-7"},
        {"2.5e3", "2500"},
        {"9007199254740993", "9007199254740993"},  // integers stay exact past a double
        {"[true, false, null]", "[true,false,null]"},
        {R"({"a": {"b": [1, {"c": "d"}]}})", R"({"a":{"b":[1,{"c":"d"}]}})"},
        {R"("tab\tquote\"slash\/back\\")", R"("tab\tquote\"slash/back\\")"},
        {R"("\u00e9\u20ac\ud83d\ude00")", "\"\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80\""},
        {"{}", "{}"},
        {"[]", "[]"},
    };
    for (const auto& c : cases) EXPECT_EQ(parsed(c.text).dump(), c.written) << c.text;
    // Whether a number is an integer depends on how it is written: 12 and 12.0 are equal, yet only
    // the first counts.
    EXPECT_TRUE(parsed("12").isInteger());
    EXPECT_FALSE(parsed("12.0").isInteger());
}

TEST(JsonText, RefusesWhatIsNotJsonAndSaysWhere) {
    const struct {
        const char* text;
        // A part of the message, not the whole. Offsets count from 0: in {"a" 1} the brace is 0,
        // the key 1 to 3 and the space 4, so the 1 that stands where a colon should is at 5.
        const char* says;
    } cases[] = {
        {"", "unexpected end at offset 0"},
        {"[1, 2", "expected ',' or ']'"},
        {R"({"a" 1})", "expected ':' at offset 5"},
        {R"({"a": 1,})", "expected a key"},
        {"[1] 2", "unexpected text at offset 4"},
        {"tru", "unknown word"},
        {R"("open)", "unterminated string"},
        {"\"a\nb\"", "control character"},
        {R"("\x")", "unknown escape"},
        {R"("\ud83d")", "lone surrogate"},
        {"1.2.3", "not a number"},
    };
    for (const auto& c : cases) {
        app::Json json;
        std::string error;
        EXPECT_FALSE(app::Json::Parse(c.text, json, error)) << c.text;
        EXPECT_NE(error.find(c.says), std::string::npos) << c.text << " -> " << error;
    }
    // Nesting is bounded rather than followed down the stack.
    app::Json json;
    std::string error;
    // None of the brackets is closed, so without a depth limit the error would be about the end of
    // the text instead.
    EXPECT_FALSE(app::Json::Parse(std::string(100000, '['), json, error));
    EXPECT_NE(error.find("nested too deeply"), std::string::npos);
}

TEST(JsonText, IndentedTextReadsBackTheSame) {
    app::Json report = app::Json::object();
    app::Json levels = app::Json::array();
    // 61.25 is a whole number of quarters, so the products are exact in a double and the
    // comparisons below don't hinge on rounding.
    for (int level = 1; level <= 13; ++level)
        levels.push(app::Json::object().set("level", level).set("time", level * 61.25));
    report.set("name", "active").set("levels", levels).set("empty", app::Json::array());
    const std::string text = report.pretty();
    EXPECT_EQ(parsed(text).dump(), report.dump());
    // Members of the outer object get a line each, but an object inside an array stays compact on
    // one line, four spaces in.
    EXPECT_NE(text.find("\n  \"levels\": [\n    {\"level\":1,\"time\":61.25},\n"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("\"empty\": []"), std::string::npos);
    EXPECT_EQ(text.back(), '\n');
}
