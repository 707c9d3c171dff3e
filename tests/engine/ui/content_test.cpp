/*
 * Writes JSON templates into a content folder, loads them through Resources and instantiates them
 * under the fixture's root. The first test then taps the built screen by path and watches a script
 * on its root for the calls that the JSON wires up; the second compares canvas rectangles at
 * several window sizes. Both rely on SetUp having registered the script types, because the JSON
 * names them only by string.
 */
#include "tests/engine/ui/ui_fixture.h"

#include "engine/resources/register_types.h"
#include "engine/resources/resources.h"
#include "engine/resources/script_types.h"
#include "engine/resources/template.h"
#include "engine/types/type_registry.h"
#include "engine/ui/register_types.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "tests/engine/resources/content_fixture.h"

namespace engine::ui {
namespace {

struct Screen : Script {
    int plays = 0;
    bool sound = false;
    void OnPlay() { ++plays; }
    void OnSound(bool on) { sound = on; }
    // These strings are the link to the JSON: "$type" uses the full "Game.TestScreen", references
    // use the part after the dot, as in "@root/TestScreen", and "handler" uses the names given to
    // Handler. A rename here has to be made in the JSON as well.
    static void Describe(TypeBuilder<Screen>& type) {
        type.Name("Game.TestScreen").Base<Script>();
        type.Handler("OnPlay", &Screen::OnPlay).Handler("OnSound", &Screen::OnSound);
    }
};

class ContentTest : public UiTest {
protected:
    testsupport::ContentFolder content;

    void SetUp() override {
        TypeRegistry& types = Types();
        RegisterResourceTypes(types);
        RegisterUiTypes(types, ui);
        AddScriptType<Screen>(types);
        // The label stretches over the whole button and has raycastTarget off, so it is drawn on
        // top without taking the touch. Its id, "label", is the key under which the menu overrides
        // its text.
        content.Write("Prefabs/Kit/Button.json", R"({
            "$type": "Template", "name": "Button",
            "scripts": [{"$type": "RectTransform", "sizeDelta": [300, 100]},
                        {"$type": "Image", "color": "#3050c0"},
                        {"$type": "Button", "pressScale": 0.9}],
            "children": [{"id": "label", "name": "Label",
                          "scripts": [{"$type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1],
                                       "sizeDelta": [0, 0]},
                                      {"$type": "Text", "text": "OK", "fontSize": 40, "bestFit": true,
                                       "outlineColor": "#000000", "outlineWidth": 3, "raycastTarget": false}]}]
        })");
        // Play lists only what differs from the kit button: its RectTransform gives a position and
        // keeps the kit's 300 by 100 size. The Mark and Fill images are reached by reference from
        // scripts on their parents, so those ids must match the "@" names.
        content.Write("Prefabs/Menu.json", R"({
            "$type": "Template", "name": "Menu", "id": "root",
            "scripts": [{"$type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                        {"$type": "Game.TestScreen"}],
            "children": [
                {"id": "play", "template": "Prefabs/Kit/Button", "name": "Play",
                 "scripts": [{"$type": "RectTransform", "anchoredPosition": [0, -200]},
                             {"$type": "Button", "onClick": [{"target": "@root/TestScreen", "handler": "OnPlay"}]}],
                 "overrides": {"label": {"scripts": [{"$type": "Text", "text": "Play"}]}}},
                {"id": "sound", "name": "Sound",
                 "scripts": [{"$type": "RectTransform", "anchoredPosition": [0, 200], "sizeDelta": [80, 80]},
                             {"$type": "Image"},
                             {"$type": "Toggle", "graphic": "@mark/Image",
                              "onValueChanged": [{"target": "@root/TestScreen", "handler": "OnSound"}]}],
                 "children": [{"id": "mark", "name": "Mark",
                               "scripts": [{"$type": "RectTransform", "sizeDelta": [40, 40]},
                                           {"$type": "Image", "color": "#00ff00"}]}]},
                {"id": "bar", "name": "Fuel",
                 "scripts": [{"$type": "RectTransform", "sizeDelta": [400, 30]}, {"$type": "Image"},
                             {"$type": "Slider", "fillRect": "@fill/RectTransform", "maxValue": 10, "value": 4,
                              "interactable": false, "colorTint": false}],
                 "children": [{"id": "fill", "name": "Fill",
                               "scripts": [{"$type": "RectTransform", "sizeDelta": [0, 0]},
                                           {"$type": "Image", "color": "#ffcc00"}]}]}
            ]
        })");
    }
};

TEST_F(ContentTest, ScreensBuiltFromContentTakeTapsAndCallTheirHandlers) {
    auto resources = std::make_unique<Resources>(content.root());
    const Template* menu = resources->Load<Template>("Prefabs/Menu");
    ASSERT_NE(menu, nullptr);
    Node* screen = menu->Instantiate(world, &root);
    ASSERT_NE(screen, nullptr);
    Frames(1);
    auto* handlers = screen->GetScript<Screen>();

    // The expectations inside the loop run only for a matching path, so without this flag a
    // missing button would pass unnoticed.
    bool listed = false;
    for (const UiItem& item : ui.Items()) {
        if (item.path != "UiRoot/Menu/Play") continue;
        listed = true;
        EXPECT_EQ(item.kind, "button");
        EXPECT_EQ(item.text, "Play");
        // Pixels count down from the top. The button's centre is 200 below the middle of a 1920 by
        // 1080 canvas, at height 340, so its top is at 390 and 1080 - 390 = 690; its left is 960 -
        // 150 = 810.
        EXPECT_EQ(item.pixels, (Rect{810, 690, 300, 100}));
        EXPECT_TRUE(item.tappable);
    }
    EXPECT_TRUE(listed);
    // An empty result means the tap was accepted; it does not mean the handler has run. The frames
    // that follow let the press and release go through before the count is read. The end of a path
    // is enough to name a node.
    EXPECT_EQ(ui.TapPath("Menu/Play"), std::nullopt);
    Frames(3);
    EXPECT_EQ(handlers->plays, 1);
    // The label over the button takes no touches of its own, so a tap on it is the button's.
    EXPECT_EQ(ui.TapPath("Play/Label"), std::nullopt);
    Frames(3);
    EXPECT_EQ(handlers->plays, 2);

    EXPECT_EQ(ui.TapPath("Sound"), std::nullopt);
    Frames(3);
    // The field starts false, so it turns true only if the toggle calls the handler and passes its
    // new state along.
    EXPECT_TRUE(handlers->sound);

    auto* fuel = screen->Find("Fuel")->GetScript<Slider>();
    EXPECT_FLOAT_EQ(fuel->value(), 4);
    // The plain Image is resized by the slider, unlike a Filled one: value 4 of 10 on a bar 400
    // wide gives 160.
    EXPECT_FLOAT_EQ(screen->Find("Fuel/Fill")->GetScript<RectTransform>()->size().x, 160);
    // The slider is not interactable, but with colorTint off its graphic has to keep the default
    // tint.
    EXPECT_EQ(fuel->targetGraphic()->stateTint(), (Color{}));
}

// Copies of a picture tiled side by side from content: stretched copies written without a size delta fill their
// anchors exactly, so that they meet edge to edge at every shape; copies on the edges with a fixed width meet the same
// way, and each copy is as large as the layer.
TEST_F(ContentTest, TiledCopiesMeetEdgeToEdgeAtEveryShape) {
    content.Write("Prefabs/Strip.json", R"({
        "$type": "Template", "name": "Strip",
        "scripts": [{"$type": "RectTransform", "anchorMin": [0.5, 0], "anchorMax": [0.5, 0], "pivot": [0.5, 0],
                     "sizeDelta": [1920, 400]}],
        "children": [
            {"name": "Left", "scripts": [{"$type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1],
                                          "anchoredPosition": [-1920, 0]}, {"$type": "Image"}]},
            {"name": "Middle", "scripts": [{"$type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1]},
                                            {"$type": "Image"}]},
            {"name": "Right", "scripts": [{"$type": "RectTransform", "anchorMin": [1, 0], "anchorMax": [1, 1],
                                           "pivot": [0, 0.5], "sizeDelta": [1920, 0]}, {"$type": "Image"}]},
            {"name": "Point", "scripts": [{"$type": "RectTransform"}]}
        ]
    })");
    auto resources = std::make_unique<Resources>(content.root());
    Node* strip = resources->Load<Template>("Prefabs/Strip")->Instantiate(world, &root);
    ASSERT_NE(strip, nullptr);
    // One window narrower than the 1920 strip, one equal to it and one wider. The height stays at
    // 1080, so canvas units and pixels agree and half the width is the canvas middle.
    for (const int width : {1440, 1920, 2520}) {
        SCOPED_TRACE(width);
        Resize(width, 1080);
        const float middle = float(width) / 2;
        struct Expected {
            const char* name;
            float x;
        };
        // At width 1440 the middle is 720: the copies start at -2160, -240 and 1680, each 1920
        // after the last. Left gets there by its offset, Right by a pivot on its own left edge
        // placed at the strip's right edge.
        for (const Expected copy :
             {Expected{"Left", middle - 2880}, Expected{"Middle", middle - 960}, Expected{"Right", middle + 960}}) {
            SCOPED_TRACE(copy.name);
            const Rect rect = strip->Find(copy.name)->GetScript<RectTransform>()->canvasRect();
            EXPECT_NEAR(rect.x, copy.x, 0.01f);
            EXPECT_NEAR(rect.y, 0, 0.01f);
            EXPECT_NEAR(rect.width, 1920, 0.01f);
            EXPECT_NEAR(rect.height, 400, 0.01f);
        }
    }
    // A node whose anchors meet and that names no size keeps the usual small square.
    EXPECT_EQ(strip->Find("Point")->GetScript<RectTransform>()->size(), (Vec2{100, 100}));
}

}  // namespace
}  // namespace engine::ui
