// SDL events into the input state: origin flip, pixel scaling, touch-synthesised mouse events,
// fingers, wheel direction and the back key.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include "engine/backend/sdl/SdlEventPump.h"

using namespace engine;

namespace {

// GoogleTest builds a new fixture for each test, so the pump, input and result start fresh. Within
// one test nothing here resets them: a button stays held and a result flag stays set from one Send
// to the next. The helpers zero the event first, so fields they leave out reach the pump as 0.
struct PumpFixture : ::testing::Test {
    SdlEventPump pump;
    InputState input;
    PumpResult result;
    // A high-DPI window: 640x360 coordinates on a 1280x720 drawable.
    PointerSpace space{640, 360, 1280, 720};

    void Send(const SDL_Event& e) { pump.Handle(e, input, space, result); }
    // The defaults describe a left click from an ordinary mouse; pass SDL_TOUCH_MOUSEID as which
    // to imitate the mouse event SDL makes out of a touch.
    void Button(Uint32 type, int x, int y, Uint32 which = 0, Uint8 button = SDL_BUTTON_LEFT) {
        SDL_Event e{};
        e.type = type;
        e.button.which = which;
        e.button.button = button;
        e.button.x = x;
        e.button.y = y;
        Send(e);
    }
    // SDL gives finger positions as fractions of the window from its top left corner, so x and y
    // run from 0 to 1 and are not window coordinates as in Button.
    void Finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        Send(e);
    }
    void Key(Uint32 type, SDL_Keycode k, Uint8 repeat = 0, Uint16 mod = 0) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = k;
        e.key.keysym.mod = mod;
        e.key.repeat = repeat;
        Send(e);
    }
};

} // namespace

TEST_F(PumpFixture, MouseIsInPixelsFromTheBottomLeftAndTouchMiceAreIgnored) {
    // SDL counts y downwards from 0 to 359, so the flip is 360 - 1 - y before scaling by 720 / 360
    // = 2. Here that is (359 - 359) * 2 = 0, and for the top edge below (359 - 0) * 2 = 718,
    // neither 719 nor 720.
    Button(SDL_MOUSEBUTTONDOWN, 0, 359); // bottom-left window corner
    EXPECT_TRUE(input.GetMouseButtonDown(0));
    EXPECT_EQ(input.mousePosition(), Vector3(0, 0, 0));
    // A button event moves the pointer even when its up is not counted as a release. SDL's right
    // button is index 1 in the input state, the left one index 0.
    Button(SDL_MOUSEBUTTONUP, 320, 0, 0, SDL_BUTTON_RIGHT); // top edge, right button
    EXPECT_EQ(input.mousePosition(), Vector3(640, 718, 0));
    EXPECT_FALSE(input.GetMouseButtonUp(1)) << "an up without a down is no release";
    // The left button is still held from the first event, so this up does count as a release.
    Button(SDL_MOUSEBUTTONUP, 320, 0);
    EXPECT_TRUE(input.GetMouseButtonUp(0));

    input.NewFrame();
    // Both the press and the motion carry SDL_TOUCH_MOUSEID. The position must stay at (640, 718),
    // where the last real mouse event left it.
    Button(SDL_MOUSEBUTTONDOWN, 100, 100, SDL_TOUCH_MOUSEID);
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.which = SDL_TOUCH_MOUSEID;
    motion.motion.x = 5;
    motion.motion.y = 5;
    Send(motion);
    EXPECT_FALSE(input.GetMouseButton(0)) << "SDL's mouse copy of a touch must not press twice";
    EXPECT_EQ(input.mousePosition(), Vector3(640, 718, 0));
}

TEST_F(PumpFixture, FingersBecomeTouchesScaledToPixels) {
    input.simulateMouseWithTouches = false;
    // x is 0.25 * 1280 = 320 and y is (1 - 0.75) * 720 = 180. Fractions flip around 1, so the
    // one-pixel step of the mouse flip does not appear here.
    Finger(SDL_FINGERDOWN, 42, 0.25f, 0.75f);
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).position, Vector2(320, 180));
    EXPECT_EQ(input.GetTouch(0).fingerId, 0) << "raw ids map to small integers";
    input.NewFrame();
    // The same raw id 42 has to find the touch begun in the frame before. It moves from (320, 180)
    // to (640, 360), which gives the delta of (320, 180).
    Finger(SDL_FINGERMOTION, 42, 0.5f, 0.5f);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(input.GetTouch(0).deltaPosition, Vector2(320, 180));
    input.NewFrame();
    // A lifted finger is still listed in the frame in which it ends, so its Ended phase can be
    // read.
    Finger(SDL_FINGERUP, 42, 0.5f, 0.5f);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);
}

TEST_F(PumpFixture, WheelKeysAndWindowEvents) {
    SDL_Event w{};
    w.type = SDL_MOUSEWHEEL;
    w.wheel.preciseY = 1.0f;
    w.wheel.direction = SDL_MOUSEWHEEL_FLIPPED; // natural scrolling reports the other sign
    Send(w);
    EXPECT_FLOAT_EQ(input.GetAxis("Mouse ScrollWheel"), -1.0f);

    Key(SDL_KEYDOWN, SDLK_ESCAPE);
    EXPECT_TRUE(input.GetKeyDown(KeyCode::Escape));
    // Escape and the back key both land on KeyCode::Escape. The new frame and the key up make sure
    // the down seen next can only come from the back key.
    input.NewFrame();
    Key(SDL_KEYUP, SDLK_ESCAPE);
    Key(SDL_KEYDOWN, SDLK_AC_BACK); // the phone's back button
    EXPECT_TRUE(input.GetKeyDown(KeyCode::Escape));
    input.NewFrame();
    // The back key was never released, so this is a held key repeating after NewFrame has cleared
    // the down edge.
    Key(SDL_KEYDOWN, SDLK_AC_BACK, 1);
    EXPECT_FALSE(input.GetKeyDown(KeyCode::Escape)) << "auto-repeat is not a new press";

    struct Case { SDL_Keycode sdl; KeyCode key; };
    // Keys without a mapping give KeyCode::None, as Caps Lock does. The equals key maps to Plus
    // without any shift being looked at.
    for (Case c : {Case{SDLK_f, KeyCode::F}, Case{SDLK_w, KeyCode::W}, Case{SDLK_3, KeyCode::Alpha3},
                   Case{SDLK_F5, KeyCode::F5}, Case{SDLK_LSHIFT, KeyCode::LeftShift}, Case{SDLK_EQUALS, KeyCode::Plus},
                   Case{SDLK_UP, KeyCode::UpArrow}, Case{SDLK_CAPSLOCK, KeyCode::None}})
        EXPECT_EQ(SdlEventPump::MapKey(c.sdl), c.key) << c.sdl;

    Key(SDL_KEYDOWN, SDLK_F11);
    EXPECT_TRUE(result.fullscreenToggled);
    SDL_Event r{};
    r.type = SDL_WINDOWEVENT;
    r.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    Send(r);
    EXPECT_TRUE(result.resized);
    SDL_Event q{};
    q.type = SDL_QUIT;
    Send(q);
    EXPECT_TRUE(result.quit);
}

// What the frame loop throttles on: focus, and whether anything of the window can be seen.
TEST_F(PumpFixture, WindowAndLifecycleEventsTellWhetherTheWindowIsSeenAndUsed) {
    // Each step gives one event and the state expected after it. The pump carries its activity
    // from step to step, so the order matters: focus lost in the first step stays lost through
    // minimise and restore until the focus event returns it, while hiding the window leaves focus
    // alone.
    struct Step {
        Uint32 type;
        Uint8 windowEvent;
        bool focused, visible;
    };
    const Step steps[] = {
        {SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_LOST, false, true},
        {SDL_WINDOWEVENT, SDL_WINDOWEVENT_MINIMIZED, false, false},
        {SDL_WINDOWEVENT, SDL_WINDOWEVENT_RESTORED, false, true},
        {SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_GAINED, true, true},
        {SDL_WINDOWEVENT, SDL_WINDOWEVENT_HIDDEN, true, false},
        {SDL_WINDOWEVENT, SDL_WINDOWEVENT_SHOWN, true, true},
        {SDL_APP_WILLENTERBACKGROUND, 0, true, false}, // a phone's home button
        {SDL_APP_DIDENTERFOREGROUND, 0, true, true},
    };
    // Before any event has arrived the pump already reports a focused and visible window.
    EXPECT_TRUE(pump.activity().focused);
    EXPECT_TRUE(pump.activity().visible);
    for (const Step& s : steps) {
        SDL_Event e{};
        e.type = s.type;
        e.window.event = s.windowEvent;
        Send(e);
        // The casts make a failure print numbers; a Uint8 would be streamed as a character.
        EXPECT_EQ(pump.activity().focused, s.focused) << int(s.type) << "/" << int(s.windowEvent);
        EXPECT_EQ(pump.activity().visible, s.visible) << int(s.type) << "/" << int(s.windowEvent);
    }
    // The result gathers over all the steps, so one check at the end covers every event sent.
    EXPECT_FALSE(result.resized) << "none of them is a resize";
}
