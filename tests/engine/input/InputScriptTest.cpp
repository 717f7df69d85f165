// Input scripts: the line format, replay into the input state, and bad lines by number.
#include <gtest/gtest.h>

#include "engine/input/InputScript.h"

using namespace engine;

TEST(InputScript, ReplaysEachEventOnItsFrame) {
    InputScript s;
    // The text packs in what the parser has to tolerate: a comment on its own line and one after
    // an event, a blank line, a trailing space and a doubled space inside typed text.
    ASSERT_TRUE(s.Parse("# grow, then look around\n"
                        "2 key-down f\n"
                        "3 key-up f   # released next frame\n"
                        "\n"
                        "40 pointer-down 640 360\n"
                        "41 pointer-move 700 360\n"
                        "45 pointer-up 700 360 \n"
                        "50 touch-down 7 300 400\n"
                        "51 touch-move 7 320 410\n"
                        "60 wheel -1.5\n"
                        "70 text Old  Juniper\n"
                        "90 screenshot shots/a.png\n"))
        << s.error();
    // Ten lines carry an event; the header comment and the blank line add none.
    EXPECT_EQ(s.events().size(), 10u);
    EXPECT_EQ(s.lastFrame(), 90);

    InputState in;
    std::vector<std::string> shots;
    // NewFrame has to run before Apply. It clears the previous frame's edges, so calling it
    // afterwards would wipe the key-down or wheel event just delivered before the checks could see
    // it.
    auto frame = [&](int f) {
        in.NewFrame();
        s.Apply(f, in, shots);
    };
    frame(1);
    EXPECT_FALSE(in.GetKey(KeyCode::F));
    frame(2);
    EXPECT_TRUE(in.GetKeyDown(KeyCode::F));
    frame(3);
    EXPECT_TRUE(in.GetKeyUp(KeyCode::F));
    frame(40);
    EXPECT_TRUE(in.GetMouseButtonDown(0));
    EXPECT_EQ(in.mousePosition(), Vector3(640, 360, 0));
    frame(41);
    EXPECT_TRUE(in.GetMouseButton(0));
    EXPECT_FLOAT_EQ(in.mousePosition().x, 700.0f);
    frame(45);
    EXPECT_TRUE(in.GetMouseButtonUp(0));
    frame(50);
    ASSERT_EQ(in.touchCount(), 1);
    EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Began);
    // The NewFrame between 50 and 51 lets the phase change: a move in the frame the touch began
    // would still read as Began.
    frame(51);
    EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(in.GetTouch(0).position, Vector2(320, 410));
    frame(60);
    EXPECT_FLOAT_EQ(in.GetAxis("Mouse ScrollWheel"), -1.5f);
    // No event is written for frame 61, so the zero comes from NewFrame alone.
    frame(61);
    EXPECT_FLOAT_EQ(in.GetAxis("Mouse ScrollWheel"), 0.0f);
    frame(70);
    EXPECT_EQ(in.typedText(), "Old Juniper") << "typed as words with one space between";
    EXPECT_TRUE(shots.empty());
    frame(90);
    EXPECT_EQ(shots, (std::vector<std::string>{"shots/a.png"}));
    EXPECT_TRUE(s.finished());
}

TEST(InputScript, SkippedFramesStillDeliverTheirEventsInWrittenOrder) {
    InputScript s;
    // The frame 3 line stands between two frame 5 lines, so a script need not be sorted by frame.
    // The two frame 5 lines must keep their order, because up before down would leave A held.
    ASSERT_TRUE(s.Parse("5 key-down a\n3 pointer-down 10 10 1\n5 key-up a\n"));
    InputState in;
    std::vector<std::string> shots;
    in.NewFrame();
    s.Apply(10, in, shots); // a frame that jumps past them applies them all
    EXPECT_TRUE(in.GetMouseButtonDown(1)) << "the optional button argument";
    EXPECT_TRUE(in.GetKeyDown(KeyCode::A));
    EXPECT_FALSE(in.GetKey(KeyCode::A)) << "down then up in one frame, as written";
}

TEST(InputScript, BadLinesAreReportedWithTheirNumber) {
    struct Case {
        const char* text;
        int line;
        // A fragment of the expected message, so the full wording can change without breaking the
        // table.
        const char* mentions;
    };
    const Case cases[] = {
        {"1 key-down f\n2 jump 3\n", 2, "unknown event"},
        {"# header\n\nx key-down f\n", 3, "frame"},
        {"-4 key-down f\n", 1, "frame"},
        {"1 key-down nosuchkey\n", 1, "unknown key"},
        {"1 pointer-down 10\n", 1, "arguments"},
        {"1 pointer-move 10 y\n", 1, "position"},
        {"1 pointer-down 1 2 7\n", 1, "button"},
        {"1 touch-down a 1 2\n", 1, "finger"},
        {"1 wheel\n", 1, "arguments"},
        {"1 wheel up\n", 1, "wheel"},
        {"1 screenshot\n", 1, "arguments"},
        {"1\n", 1, "missing event"},
        {"1 key-down f\n2 key-up f extra\n", 2, "arguments"},
    };
    for (const Case& c : cases) {
        InputScript s;
        EXPECT_FALSE(s.Parse(c.text)) << c.text;
        EXPECT_EQ(s.errorLine(), c.line) << c.text;
        EXPECT_NE(s.error().find("line " + std::to_string(c.line) + ":"), std::string::npos) << s.error();
        EXPECT_NE(s.error().find(c.mentions), std::string::npos) << s.error();
        // Cases such as "1 key-down f\n2 jump 3\n" start with a valid line, which shows that
        // events read before the fault are dropped too.
        EXPECT_TRUE(s.events().empty()) << "a bad script replays nothing";
    }
    InputScript missing;
    // A file that can't be opened is reported through the return value, like a parse failure.
    EXPECT_FALSE(missing.Load("/nonexistent/script.txt"));
}
