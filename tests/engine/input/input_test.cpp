#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "engine/render/window_event.h"

namespace engine {
namespace {

WindowEvent Pointer(WindowEvent::Kind kind, int pointer, Vec2 at) {
    WindowEvent event;
    event.kind = kind;
    event.pointer = pointer;
    event.position = at;
    event.button = pointer == 0 ? 1 : 0;
    return event;
}

TEST(InputTest, AnInjectedDragPlaysOutFrameByFrame) {
    Input input;
    input.InjectDrag({0, 0}, {30, 60}, 3);
    input.InjectTap({5, 5});
    EXPECT_EQ(input.pendingFrames(), 7);

    input.BeginFrame();
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.touches()[0].phase, TouchPhase::Began);
    EXPECT_TRUE(input.touchBegan());
    for (int frame = 1; frame <= 3; ++frame) {
        input.BeginFrame();
        EXPECT_EQ(input.touches()[0].phase, TouchPhase::Moved);
        EXPECT_EQ(input.touches()[0].delta, (Vec2{10, 20}));
    }
    input.BeginFrame();
    EXPECT_EQ(input.touches()[0].phase, TouchPhase::Ended);
    EXPECT_EQ(input.touches()[0].startPosition, (Vec2{0, 0}));
    EXPECT_EQ(input.touches()[0].position, (Vec2{30, 60}));
    // The tap that was queued after it follows, and leaves nothing behind.
    input.BeginFrame();
    EXPECT_EQ(input.touches()[0].position, (Vec2{5, 5}));
    input.BeginFrame();
    input.BeginFrame();
    EXPECT_EQ(input.touchCount(), 0);
    EXPECT_EQ(input.pendingFrames(), 0);
}

TEST(InputTest, FurtherFingersCountOnlyWithMultiTouch) {
    for (bool multi : {false, true}) {
        Input input;
        input.SetMultiTouch(multi);
        input.BeginFrame();
        input.Feed(Pointer(WindowEvent::Kind::PointerDown, 1, {10, 10}));
        input.Feed(Pointer(WindowEvent::Kind::PointerDown, 2, {20, 10}));
        EXPECT_EQ(input.touchCount(), multi ? 2 : 1) << multi;
    }
}

TEST(InputTest, ATapThatBeginsAndEndsInOneFrameIsSeenAsBoth) {
    Input input;
    input.BeginFrame();
    input.Feed(Pointer(WindowEvent::Kind::PointerDown, 0, {10, 10}));
    input.Feed(Pointer(WindowEvent::Kind::PointerUp, 0, {10, 10}));
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_TRUE(input.touches()[0].began);
    EXPECT_EQ(input.touches()[0].phase, TouchPhase::Ended);
    EXPECT_TRUE(input.touchBegan());
    input.BeginFrame();
    EXPECT_EQ(input.touchCount(), 0);
    EXPECT_FALSE(input.touchBegan());
}

TEST(InputTest, TheMouseTouchesOnlyWithItsLeftButtonHeld) {
    Input input;
    input.BeginFrame();
    input.Feed(Pointer(WindowEvent::Kind::PointerMoved, 0, {40, 50}));
    EXPECT_EQ(input.touchCount(), 0);
    EXPECT_EQ(input.pointerPosition(), (Vec2{40, 50}));
    WindowEvent right = Pointer(WindowEvent::Kind::PointerDown, 0, {40, 50});
    right.button = 3;
    input.Feed(right);
    EXPECT_EQ(input.touchCount(), 0);
    // The right button is still seen, for developer tools: down in its frame, held until released.
    EXPECT_TRUE(input.GetMouseButtonDown(3));
    EXPECT_FALSE(input.GetMouseButtonDown(1));
    input.Feed(Pointer(WindowEvent::Kind::PointerDown, 0, {40, 50}));
    input.BeginFrame();
    EXPECT_FALSE(input.GetMouseButtonDown(3));
    EXPECT_TRUE(input.GetMouseButton(3));
    EXPECT_TRUE(input.GetMouseButton(1));
    input.Feed(Pointer(WindowEvent::Kind::PointerMoved, 0, {45, 50}));
    EXPECT_EQ(input.touches()[0].phase, TouchPhase::Moved);
    // Losing focus ends the touch: the release would never arrive.
    WindowEvent lost;
    lost.kind = WindowEvent::Kind::FocusLost;
    input.Feed(lost);
    EXPECT_EQ(input.touches()[0].phase, TouchPhase::Ended);
    EXPECT_FALSE(input.GetMouseButton(3));
}

TEST(InputTest, KeysAreDownForOneFrameAndHeldUntilReleased) {
    Input input;
    input.InjectKey("Return");
    input.InjectText("héllo");
    input.BeginFrame();
    EXPECT_TRUE(input.GetKeyDown("Return"));
    EXPECT_TRUE(input.GetKey("Return"));
    input.BeginFrame();
    EXPECT_FALSE(input.GetKeyDown("Return"));
    EXPECT_TRUE(input.GetKeyUp("Return"));
    EXPECT_FALSE(input.GetKey("Return"));
    EXPECT_EQ(input.text(), "");
    // Text injected after the key comes once the key is done.
    input.BeginFrame();
    EXPECT_EQ(input.text(), "héllo");
    input.BeginFrame();
    EXPECT_EQ(input.text(), "");
}

WindowEvent Key(WindowEvent::Kind kind, std::string name, bool repeat = false) {
    WindowEvent event;
    event.kind = kind;
    event.key = std::move(name);
    event.repeat = repeat;
    return event;
}

// Typing in a slow frame: five Backspaces pressed one after another before the frame is drawn, and one held until it
// repeats, each take a character of the text typed around them, in order, though the key went down once for the
// buttons that ask for it.
TEST(InputTest, EveryBackspaceOfAFrameIsTypedInItsPlace) {
    Input input;
    input.BeginFrame();
    WindowEvent typed;
    typed.kind = WindowEvent::Kind::TextInput;
    typed.text = "ab";
    input.Feed(typed);
    for (int press = 0; press < 5; ++press) {
        input.Feed(Key(WindowEvent::Kind::KeyDown, "Backspace"));
        input.Feed(Key(WindowEvent::Kind::KeyUp, "Backspace"));
    }
    input.Feed(Key(WindowEvent::Kind::KeyDown, "Backspace"));
    input.Feed(Key(WindowEvent::Kind::KeyDown, "Backspace", /*repeat=*/true));
    typed.text = "c";
    input.Feed(typed);
    EXPECT_EQ(input.text(), "ab\b\b\b\b\b\b\bc");
    EXPECT_TRUE(input.GetKeyDown("Backspace"));
}

// The developer menu's key touches nothing: fingers it stood for would land on whatever lies under them.
TEST(InputTest, F1IsAKeyAndNoFingerWhateverTheDebugSwitch) {
    for (bool debug : {false, true}) {
        Input input;
        input.SetDebugKeys(debug);
        input.InjectKey("F1");
        input.BeginFrame();
        EXPECT_TRUE(input.GetKeyDown("F1"));
        EXPECT_EQ(input.touchCount(), 0) << debug;
    }
}

}  // namespace
}  // namespace engine
