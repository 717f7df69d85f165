/*
 * Checks reading curves, colours and gradients from JSON and writing them back. The readers take
 * parsed JSON and an optional error string; on bad data they keep the usable parts or fall back to
 * a default, and put the reason in the string. Written output is checked by reading it in again
 * and comparing with the original, so reader and writer have to change together.
 */
#include <gtest/gtest.h>

#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/curves/CurveJson.h"

using namespace engine;
using nlohmann::json;

TEST(CurveJson, AcceptsEveryAuthoredForm) {
    const char* forms[] = {
        R"({"keys": [[0, 0, 1, 1], [1, 1, 1, 1]]})",
        R"({"keys": [{"time": 0, "value": 0, "in": 1, "out": 1}, {"time": 1, "value": 1, "inTangent": 1, "outTangent": 1}]})",
        R"([[0, 0, 1, 1], [1, 1, 1, 1]])",
        R"({"linear": [0, 0, 1, 1]})",
    };
    for (const char* text : forms) {
        std::string error;
        AnimationCurve c = CurveFromJson(json::parse(text), &error);
        EXPECT_EQ(error, "") << text;
        ASSERT_EQ(c.length(), 2u) << text;
        // Every form describes the line from (0, 0) to (1, 1), so each must read 0.3 at 0.3. The
        // second form also shows that the short and long tangent names can be mixed between keys.
        EXPECT_NEAR(c.Evaluate(0.3f), 0.3f, 1e-6f) << text;
    }
    AnimationCurve ease = CurveFromJson(json::parse(R"({"ease": [0, 0, 1, 1]})"));
    // The ease curve is 3t^2 - 2t^3, which at 0.25 is 0.1875 - 0.03125.
    EXPECT_NEAR(ease.Evaluate(0.25f), 0.15625f, 1e-6f);
}

TEST(CurveJson, StepTangentsAndWrapModesRoundTrip) {
    std::string error;
    // JSON has no number for infinity, so step tangents are written as strings. The last key
    // leaves its tangents out, which is allowed.
    json j = json::parse(R"({"keys": [[0, 2, 0, "inf"], [1, 5, "-inf", 0], [2, 6]],
                             "preWrap": "PingPong", "postWrap": "Loop"})");
    AnimationCurve c = CurveFromJson(j, &error);
    EXPECT_EQ(error, "");
    EXPECT_EQ(c.Evaluate(0.7f), 2.0f);
    EXPECT_EQ(c.preWrapMode, WrapMode::PingPong);
    EXPECT_EQ(c.postWrapMode, WrapMode::Loop);
    // The keys span 0 to 2, so looping takes 2.7 back to 0.7, inside the step that holds 2.
    EXPECT_FLOAT_EQ(c.Evaluate(2.7f), c.Evaluate(0.7f));

    json written = CurveToJson(c);
    EXPECT_EQ(written["keys"][0][3], "inf");
    // Going through dump and parse tests the real text: the library writes an infinite number as
    // null, so the tangent would be lost if it were not stored as a string.
    EXPECT_EQ(CurveFromJson(json::parse(written.dump())), c);
}

TEST(CurveJson, MalformedDataKeepsWhatItCanAndSaysWhy) {
    // keysKept is the number of keys that survive, and mentions is a piece of text the error must
    // contain, not the whole message.
    struct Case {
        const char* text;
        size_t keysKept;
        const char* mentions;
    };
    const Case cases[] = {
        {R"("not a curve")", 0, "expected an object"},
        {R"({"kees": []})", 0, "missing \"keys\""},
        {R"({"keys": [[0, 1, 0, 0], [0.5], [1, "x", 0, 0], [2, 3, 0, 0]]})", 2, "curve key 1"},
        {R"({"keys": [[0, 1], [0, 2]]})", 1, "duplicate time"},
        {R"({"keys": [[0, 1], [1, 2]], "postWrap": "Sideways"})", 2, "unknown wrap mode"},
        {R"({"linear": [0, 1, 2]})", 0, "[t0, v0, t1, v1]"},
        {R"({"keys": [{"time": 0}]})", 0, "curve key 0"},
    };
    // In the third case key 1 is too short and key 2 has a text value, so only keys 0 and 3 stay,
    // and the error must name key 1 by its index in the JSON. With a duplicate time one key of the
    // two remains. An unknown wrap mode costs no keys and leaves the mode at Clamp.
    for (const Case& k : cases) {
        std::string error;
        AnimationCurve c = CurveFromJson(json::parse(k.text), &error);
        EXPECT_EQ(c.length(), k.keysKept) << k.text;
        EXPECT_NE(error.find(k.mentions), std::string::npos) << k.text << " -> " << error;
        EXPECT_EQ(c.postWrapMode, WrapMode::Clamp) << k.text;
    }
    EXPECT_EQ(CurveFromJson(json::parse("42")).Evaluate(0.5f), 0.0f); // no error sink: still no throw
}

TEST(CurveJson, Colours) {
    Color c;
    EXPECT_TRUE(ColorFromJson("#FF8000", c));
    // Six digits give no alpha, so the colour is opaque.
    EXPECT_EQ(Color32::FromColor(c), Color32(255, 128, 0, 255));
    EXPECT_TRUE(ColorFromJson(json::parse("[0.1, 0.2, 0.3]"), c));
    EXPECT_EQ(c, Color(0.1f, 0.2f, 0.3f, 1.0f));
    EXPECT_TRUE(ColorFromJson(json::parse(R"({"r": 1, "g": 0.5, "b": 0, "a": 0.25})"), c));
    EXPECT_EQ(c, Color(1, 0.5f, 0, 0.25f));

    std::string error;
    // In order: digits that are not hex, no leading #, too few components, missing g and b, and a
    // type that is no colour at all.
    for (const char* bad : {R"("#GG0000")", R"("FF0000")", "[1, 2]", R"({"r": 1})", "true"})
        EXPECT_FALSE(ColorFromJson(json::parse(bad), c, &error)) << bad;
    EXPECT_EQ(c, Color(1, 0.5f, 0, 0.25f)); // untouched by failures
    EXPECT_EQ(ColorFromJsonOr(json::parse("null"), Color::grey()), Color::grey());

    // An opaque colour is written with six digits; any other alpha adds two more at the end.
    EXPECT_EQ(ColorToJson(Color32(255, 128, 0, 255).ToColor()), "#FF8000");
    EXPECT_EQ(ColorToJson(Color32(1, 2, 3, 4).ToColor()), "#01020304");
    // 0.1 * 255 is 25.5, which no byte can hold, so the writer falls back to an array of numbers
    // to keep the value.
    EXPECT_TRUE(ColorToJson(Color(0.1f, 0, 0, 1)).is_array());
}

TEST(CurveJson, Gradients) {
    std::string error;
    Gradient g = GradientFromJson(json::parse(R"({"mode": "Fixed",
        "colors": [{"time": 0, "color": "#FF0000"}, [1, [0, 0, 1]]],
        "alphas": [[0, 1], {"time": 1, "alpha": 0}]})"), &error);
    EXPECT_EQ(error, "");
    EXPECT_EQ(g.mode, GradientMode::Fixed);
    // A fixed gradient takes the key that closes the span. At 0.5 that is the key at 1 for both
    // colour and alpha, hence blue with alpha 0.
    EXPECT_EQ(g.Evaluate(0.5f), Color(0, 0, 1, 0));
    EXPECT_EQ(GradientFromJson(json::parse(GradientToJson(g).dump())), g);

    // With no alphas list, the alpha of the colours themselves is used: 0 to 1, so 0.5 halfway.
    Gradient own = GradientFromJson(json::parse(R"({"colors": [[0, "#FFFFFF00"], [1, "#FFFFFFFF"]]})"));
    EXPECT_NEAR(own.Evaluate(0.5f).a, 0.5f, 1e-6f);

    error.clear();
    // Three faults in one object: all three must appear in the error, so the reader goes on after
    // the first. The one good key then colours the whole range, with full alpha.
    Gradient bad = GradientFromJson(json::parse(R"({"mode": "Wobbly", "colors": [[0, "#zz"], [1, "#00FF00"]], "alphas": 3})"), &error);
    EXPECT_EQ(bad.colorKeys().size(), 1u);
    EXPECT_EQ(bad.Evaluate(0.0f), Color(0, 1, 0, 1));
    EXPECT_NE(error.find("mode"), std::string::npos);
    EXPECT_NE(error.find("colour key 0"), std::string::npos);
    EXPECT_NE(error.find("alphas"), std::string::npos);
    EXPECT_EQ(GradientFromJson(json::parse("[]")).Evaluate(0.5f), Color::white());
}
