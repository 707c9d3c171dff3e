/*
 * Checks that a template written in JSON becomes a tree of nodes with scripts, whose references
 * and handlers are bound to the right objects. The fixture registers three small script types and
 * writes a button that a menu nests, and the tests load the menu or a variant of it, instantiate
 * it in a world and look at the result. Faults can show at either step, so problems are looked at
 * after both. The last tests cover the texts told to preload hooks and the loading of templates as
 * scenes.
 */
#include "engine/resources/template.h"

#include <gtest/gtest.h>

#include "engine/resources/handler_binding.h"
#include "engine/resources/register_types.h"
#include "engine/resources/scene_source.h"
#include "engine/resources/script_types.h"
#include "engine/scene/world.h"
#include "tests/engine/resources/content_fixture.h"
#include "tests/support/logged_errors.h"

namespace {

using engine::Handle;
using engine::Node;
using engine::Template;

// Content knows this script as LabelText and not by the name of its class; files and messages use
// the registered name.
struct Label : engine::Script {
    std::string text;
    engine::Color color;
    static void Describe(engine::TypeBuilder<Label>& type) {
        type.Name("LabelText").Base<engine::Script>().Field("text", &Label::text).Field("color", &Label::color);
    }
};

struct Button : engine::Script {
    std::vector<engine::HandlerBinding> onClick;
    Handle<Label> label;
    // Calls the bindings in the order of the list. With none bound, a click does nothing.
    void Click() {
        for (const auto& binding : onClick) binding.Invoke();
    }
    static void Describe(engine::TypeBuilder<Button>& type) {
        type.Name("ButtonControl").Base<engine::Script>();
        type.Field("onClick", &Button::onClick).Field("label", &Button::label);
    }
};

// Stands for a screen that holds references of several kinds: to a node, to a script, to a list of
// scripts and to a script in a nested template.
struct Menu : engine::Script {
    Handle<Node> panel;
    Handle<Label> title;
    std::vector<Handle<Label>> labels;
    Handle<Button> play;
    // This and picked record which handlers ran and with what argument, so a test can see the
    // effect of a click.
    int plays = 0;
    int picked = 0;
    bool titleKnownWhenCreated = false;
    void OnPlay() { ++plays; }
    void Pick(int which) { picked = which; }
    // Notes whether the title is already bound when the hook runs. Were hooks called before the
    // references are set, the handle would be empty and the flag false.
    void OnCreated() override { titleKnownWhenCreated = static_cast<bool>(title); }
    static void Describe(engine::TypeBuilder<Menu>& type) {
        // The registered name has a prefix, yet content refers to "@root/MenuScreen" and messages
        // say "MenuScreen.play": the part after the dot is enough there.
        type.Name("Game.MenuScreen").Base<engine::Script>();
        type.Field("panel", &Menu::panel).Field("title", &Menu::title).Field("labels", &Menu::labels);
        // Required applies to the field just added, so a menu without a play button is reported
        // while one without a title is not.
        type.Field("play", &Menu::play).Required();
        // Handlers are bound by these names in content. Pick takes a number, which the binding
        // supplies as its argument.
        type.Handler("OnPlay", &Menu::OnPlay).Handler("Pick", &Menu::Pick);
    }
};

class TemplateTest : public testing::Test {
protected:
    void SetUp() override {
        auto& types = engine::Types();
        engine::RegisterResourceTypes(types);
        engine::AddScriptType<Label>(types);
        engine::AddScriptType<Button>(types);
        engine::AddScriptType<Menu>(types);
        // The shared kit: a button with a label, which screens nest and override.
        content.Write("Prefabs/Kit/Button.json", R"({
            "$type": "Template", "name": "Button",
            "scripts": [{"$type": "ButtonControl", "label": "@label"}],
            "children": [{"id": "label", "name": "Label", "scripts": [{"$type": "LabelText", "text": "OK"}]}]
        })");
        // References go by id: "@title/LabelText" picks a script on a node, and "@play/label" goes
        // into the nested button. The root's id is written last, after the children that refer to
        // it, so ids must be found whatever their order. The ButtonControl listed for play adds
        // its bindings to the kit's script instead of making a second one, and the label's text
        // becomes "Play" through an override.
        content.Write("Prefabs/Menu.json", R"({
            "$type": "Template", "name": "Menu", "pool": 4,
            "scripts": [{"$type": "Game.MenuScreen", "panel": "@panel", "title": "@title/LabelText",
                         "labels": ["@title", "@play/label"], "play": "@play"}],
            "children": [
                {"id": "panel", "name": "Panel", "position": [10, 20], "rotation": 90, "active": false},
                {"id": "title", "name": "Title", "scripts": [{"$type": "ButtonControl"},
                                                             {"$type": "LabelText", "text": "Race", "color": "#ff0000"}]},
                {"id": "play", "template": "Prefabs/Kit/Button", "name": "Play",
                 "scripts": [{"$type": "ButtonControl",
                              "onClick": [{"target": "@root/MenuScreen", "handler": "OnPlay"},
                                          {"target": "@root/MenuScreen", "handler": "Pick", "argument": 3}]}],
                 "overrides": {"label": {"scripts": [{"$type": "LabelText", "text": "Play"}]}}}
            ],
            "id": "root"
        })");
    }

    testsupport::ContentFolder content;
    engine::World world;
};

TEST_F(TemplateTest, MakesNodesScriptsAndReferencesInWrittenOrder) {
    auto resources = content.Open();
    const Template* menu = resources->Load<Template>("Prefabs/Menu");
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->poolSize(), 4);
    Node* root = menu->Instantiate(world);
    ASSERT_NE(root, nullptr);
    // Looked at after instantiating, so that it covers problems of the load as well as those of
    // building the tree.
    ASSERT_TRUE(content.problems.empty()) << content.problems.front();

    ASSERT_EQ(root->childCount(), 3u);
    EXPECT_EQ(root->child(0).name(), "Panel");
    EXPECT_EQ(root->child(2).name(), "Play");
    EXPECT_FALSE(root->child(0).activeSelf());
    // The file gives two numbers, 10 and 20, and the third coordinate is 0.
    EXPECT_EQ(root->child(0).localPosition(), engine::Vec3(10, 20, 0));
    ASSERT_EQ(root->child(1).scriptCount(), 2u);
    EXPECT_NE(dynamic_cast<Button*>(&root->child(1).script(0)), nullptr) << "scripts keep the order written";
    EXPECT_NE(dynamic_cast<Label*>(&root->child(1).script(1)), nullptr);

    auto* screen = root->GetScript<Menu>();
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->titleKnownWhenCreated) << "fields are set before the created hook";
    EXPECT_EQ(screen->panel.get(), &root->child(0));
    EXPECT_EQ(screen->title->text, "Race");
    EXPECT_EQ(screen->title->color, (engine::Color{1, 0, 0, 1}));
    ASSERT_EQ(screen->labels.size(), 2u);
    // "@title" names a node with a button before its label, while the handle wants a Label. It
    // must find the same script as the reference that spells out the type.
    EXPECT_EQ(screen->labels[0].get(), screen->title.get());
    EXPECT_EQ(screen->labels[1]->text, "Play") << "the override by id path reaches into the nested button";

    Button* play = screen->play.get();
    ASSERT_NE(play, nullptr);
    EXPECT_EQ(play->label.get(), screen->labels[1].get()) << "the nested template's own references stay its own";
    // Runs both bindings against the menu at the root: plays goes from 0 to 1 and Pick receives 3.
    // This shows that a target outside the nested template is reached from within it.
    play->Click();
    EXPECT_EQ(screen->plays, 1);
    EXPECT_EQ(screen->picked, 3);

    // A second copy is a tree of its own.
    Node* again = menu->Instantiate(world);
    ASSERT_NE(again, nullptr);
    // The handles of the copy must lead into the copy. Sharing the title would mean that
    // references were bound once for the template and not for each tree.
    EXPECT_NE(again->GetScript<Menu>()->title.get(), screen->title.get());
}

TEST_F(TemplateTest, AVariantExtendsAndOverridesByIdPath) {
    // The override keys are id paths from the root, so "play/label" reaches through the nested
    // button. New children are added after those of the base.
    content.Write("Prefabs/BossMenu.json", R"({
        "extends": "Prefabs/Menu", "name": "BossMenu",
        "overrides": {"title": {"name": "BossTitle", "scripts": [{"$type": "LabelText", "text": "Boss"}]},
                      "play/label": {"scripts": [{"$type": "LabelText", "color": "#00ff00"}]}},
        "children": [{"id": "extra", "name": "Extra"}]
    })");
    auto resources = content.Open();
    const Template* boss = resources->Load<Template>("Prefabs/BossMenu");
    ASSERT_NE(boss, nullptr);
    EXPECT_EQ(boss->poolSize(), 0) << "a variant carries its own pool size";
    Node* root = boss->Instantiate(world);
    ASSERT_NE(root, nullptr);
    ASSERT_TRUE(content.problems.empty()) << content.problems.front();
    EXPECT_EQ(root->name(), "BossMenu");
    // Three children come from the menu and one from the variant, so Extra is the last, at index
    // 3.
    ASSERT_EQ(root->childCount(), 4u);
    EXPECT_EQ(root->child(1).name(), "BossTitle");
    EXPECT_EQ(root->child(3).name(), "Extra");
    auto* screen = root->GetScript<Menu>();
    EXPECT_EQ(screen->title->text, "Boss");
    // The text passes through three layers: the kit says "OK", the menu overrides it with "Play",
    // and this variant sets only the colour, so "Play" stays.
    EXPECT_EQ(screen->labels[1]->text, "Play") << "fields the variant leaves alone keep the base's override";
    EXPECT_EQ(screen->labels[1]->color, (engine::Color{0, 1, 0, 1}));
}

// A node may carry several scripts of one type, each its own; a variant's list overrides them by their rank among
// the scripts of that type.
TEST_F(TemplateTest, SeveralScriptsOfOneTypeStayApartAndAreOverriddenInTurn) {
    content.Write("Prefabs/Signs.json", R"({
        "$type": "Template", "name": "Signs",
        "scripts": [{"$type": "LabelText", "text": "gun"}, {"$type": "ButtonControl"},
                    {"$type": "LabelText", "text": "turbine", "color": "#ff0000"}]
    })");
    // The rank counts labels alone. The second entry therefore meets "turbine", which is third in
    // the base list, since the button between them does not count. The first entry is empty and
    // only holds the place of "gun", and the third has no partner and becomes a new script.
    content.Write("Prefabs/GreenSigns.json", R"({
        "extends": "Prefabs/Signs", "name": "GreenSigns",
        "scripts": [{"$type": "LabelText"}, {"$type": "LabelText", "color": "#00ff00"}, {"$type": "LabelText", "text": "generator"}]
    })");
    auto resources = content.Open();
    Node* root = resources->Load<Template>("Prefabs/GreenSigns")->Instantiate(world);
    ASSERT_NE(root, nullptr);
    ASSERT_TRUE(content.problems.empty()) << content.problems.front();
    const auto labels = root->GetScripts<Label>();
    ASSERT_EQ(labels.size(), 3u);
    EXPECT_EQ(labels[0]->text, "gun");
    EXPECT_EQ(labels[1]->text, "turbine");
    // Keeps the base's text and takes the variant's colour, which shows a merge field by field and
    // not a replacement.
    EXPECT_EQ(labels[1]->color, (engine::Color{0, 1, 0, 1})) << "the second of the variant's list is the second's";
    EXPECT_EQ(labels[2]->text, "generator") << "one more than the base has is added";
}

TEST_F(TemplateTest, UnknownTypesFieldsAndHandlersAreNamedByFileAndField) {
    struct Case {
        const char* text;
        const char* problem;
    };
    // The position of a case is part of its meaning, as it gives the file its name. The template
    // that contains itself nests Prefabs/Broken/Case8 and must stay at index 8, so new cases
    // belong after it, or its address has to change along with its place.
    const Case cases[] = {
        {R"({"$type": "Template", "scripts": [{"$type": "Blinker"}]})", "scripts[0].$type: unknown type \"Blinker\""},
        {R"({"$type": "Template", "scripts": [{"$type": "LabelText", "colour": "#fff"}]})",
         "scripts[0].colour: unknown field of LabelText"},
        {R"({"$type": "Template", "colour": 1})", "colour: unknown field of a node"},
        {R"({"$type": "Template", "id": "root", "scripts": [{"$type": "ButtonControl", "onClick":
            [{"target": "@root/ButtonControl", "handler": "Fire"}]}]})",
         "scripts[0].onClick[0].handler: unknown handler \"Fire\" of ButtonControl"},
        {R"({"$type": "Template", "scripts": [{"$type": "ButtonControl", "label": "@nobody"}]})",
         "scripts[0].label: no node has the id \"nobody\""},
        {R"({"$type": "Template", "children": [{"id": "a"}, {"id": "a"}]})",
         "children[1].id: the id \"a\" is used twice"},
        {R"({"$type": "Template", "id": "x", "scripts": [{"$type": "Game.MenuScreen"}]})",
         "MenuScreen.play: a required reference is not set"},
        {R"({"$type": "Template", "overrides": {"ghost": {"name": "G"}}})",
         "overrides.ghost: no node has the id path \"ghost\""},
        {R"({"$type": "Template", "children": [{"template": "Prefabs/Broken/Case8"}]})",
         "the template contains itself"},
        {R"({"$type": "Template", "children": [{"id": "play", "template": "Prefabs/Kit/Button"}],
            "overrides": {"play": {"overrides": {"label": {"name": "Caption"}}}}})",
         "overrides.play.overrides: an override cannot hold overrides"},
        {R"({"$type": "Template", "children": [{"id": "play"}], "overrides": {"play": {"template": "Prefabs/Kit/Button"}}})",
         "overrides.play.template: an override cannot change this"},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        content.Write("Prefabs/Broken/Case" + std::to_string(i) + ".json", cases[i].text);
    }
    auto resources = content.Open();
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        content.problems.clear();
        const std::string address = "Prefabs/Broken/Case" + std::to_string(i);
        // Some faults are found while loading and others only when nodes are built and references
        // bound, so a case goes through both steps. A load that gives null has already told its
        // problem.
        if (const Template* broken = resources->Load<Template>(address)) broken->Instantiate(world);
        ASSERT_FALSE(content.problems.empty()) << address;
        // Looks at the first problem alone, since one fault may lead to others.
        EXPECT_NE(content.problems[0].find(cases[i].problem), std::string::npos) << content.problems[0];
        // Searching backwards from position 0 can match only at the very start, so this asks that
        // the message begin with the file's name.
        EXPECT_EQ(content.problems[0].rfind(address + ".json", 0), 0u) << content.problems[0];
    }
}

TEST_F(TemplateTest, PreloadingTellsHooksEveryTextOfTheTree) {
    std::vector<std::string> heard;
    // The hook is told the script's type, the name of the field and the value as text; this one
    // keeps what it hears of labels.
    Template::AddPreloadHook([&](const engine::TypeInfo& script, std::string_view field, std::string_view value) {
        if (script.name() == "LabelText") heard.push_back(std::string(field) + "=" + std::string(value));
    });
    auto resources = content.Open();
    // Goes through the template without making any nodes, so the texts come from the written
    // content and not from built scripts.
    resources->Load<Template>("Prefabs/Menu")->Preload();
    // Follows the order of the tree. The colour arrives as it was written, the nested label gives
    // "Play" and not the "OK" that it overrides, and a field that no file sets is not told.
    EXPECT_EQ(heard, (std::vector<std::string>{"text=Race", "color=#ff0000", "text=Play"}));
}

}  // namespace

namespace {

TEST_F(TemplateTest, ScenesAreTemplatesUnderTheScenesFolder) {
    content.Write("Scenes/Garage.json", R"({"extends": "Prefabs/Menu", "name": "GarageMenu"})");
    auto resources = content.Open();
    // Joins the two sides: a scene name that the world asks for becomes a template address below
    // Scenes, so "Garage" loads Scenes/Garage.
    world.SetSceneSource(engine::TemplateScenes(*resources));
    Node* scene = world.LoadScene("Garage");
    ASSERT_NE(scene, nullptr);
    // The scene is a node of its own, and the root of the template hangs below it as its single
    // child.
    ASSERT_EQ(scene->childCount(), 1u);
    EXPECT_EQ(scene->child(0).name(), "GarageMenu");
    EXPECT_TRUE(scene->child(0).GetScript<Menu>()->titleKnownWhenCreated);

    // Has to be in place before the failing load, as it waits for an error in the log that
    // contains this text.
    testsupport::ExpectedError missing("no resource at \"Scenes/Nowhere\"");
    content.problems.clear();
    // Sends problems to the error log, where the expectation above can see them; the fixture's own
    // list would not show them there.
    resources->SetProblemSink(
        [](const engine::ContentProblem& problem) { engine::log::Error("content", problem.ToString()); });
    EXPECT_EQ(world.LoadScene("Nowhere"), nullptr);
}

}  // namespace
