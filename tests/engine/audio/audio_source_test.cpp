/*
 * Drives audio sources on scene nodes with the fixture's audio system, which opens no sound card.
 * Time passes only through the system's Update, so the ends of clips fall on exact frames. The
 * tests look at the source's state and at the keys that the system recorded for the sounds
 * started.
 */
#include "engine/audio/audio_source.h"

#include <gtest/gtest.h>

#include "engine/resources/template.h"
#include "engine/scene/node.h"
#include "engine/scene/world.h"
#include "tests/engine/audio/audio_fixture.h"
#include "tests/support/logged_errors.h"

namespace {

using audiotest::AudioFixture;
using audiotest::kFrame;

struct AudioSourceTest : ::testing::Test {
    AudioSourceTest() {
        fixture.WriteTone("Audio/Tap", 0.1f);
        fixture.WriteTone("Audio/Theme", 0.2f);
        fixture.Write("Prefabs/Jukebox", R"({"$type": "Template", "name": "Jukebox", "scripts": [
            {"$type": "AudioSource", "clip": "Audio/Theme", "loop": true, "playOnStart": true, "group": "Music",
             "volume": 0.5}]})");
    }

    // Declared before the world, so the nodes and their sources are destroyed before the audio
    // system.
    AudioFixture fixture;
    engine::World world;
};

TEST_F(AudioSourceTest, TemplateSourcePlaysOnStartLoopsAndStopsWhenDisabled) {
    const auto* jukebox = fixture.resources->Load<engine::Template>("Prefabs/Jukebox");
    ASSERT_TRUE(jukebox);
    jukebox->Preload();
    engine::Node* node = jukebox->Instantiate(world);
    ASSERT_TRUE(node);
    auto* source = node->GetScript<engine::AudioSource>();
    ASSERT_TRUE(source);
    EXPECT_EQ(source->group(), engine::AudioGroup::Music);
    EXPECT_TRUE(source->isPlaying());
    // One second, five lengths of the 0.2 s clip: only a looping source still plays.
    for (int i = 0; i < 60; ++i) fixture.audio->Update(kFrame);
    EXPECT_TRUE(source->isPlaying());
    // Looping round is not a new start, so one key is recorded. The source was given no key of its
    // own, and the clip's address stands in for it.
    EXPECT_EQ(fixture.audio->TakeStartedKeys(), std::vector<std::string>{"Audio/Theme"});

    node->SetActive(false);
    EXPECT_FALSE(source->isPlaying());
    node->SetActive(true);  // played on start again
    EXPECT_TRUE(source->isPlaying());
}

TEST_F(AudioSourceTest, PlaysPausesAndReportsTheEndOfItsClip) {
    engine::Node& node = world.CreateNode("Speaker");
    auto& source = node.AddScript<engine::AudioSource>(*fixture.audio);
    source.SetClip("Audio/Tap");
    source.SetKey("ui_button_click_default");
    source.SetVolume(0.5f);
    source.Play();
    EXPECT_TRUE(source.isPlaying());
    source.Pause();
    EXPECT_FALSE(source.isPlaying());
    EXPECT_TRUE(source.isPaused());
    // A whole second, ten times the clip's length, must not move a paused source.
    fixture.audio->Update(1);
    source.UnPause();
    for (int i = 0; i < 5; ++i) fixture.audio->Update(kFrame);
    EXPECT_TRUE(source.isPlaying());
    // Five frames are 0.083 s, short of the clip's 0.1 s; the two below bring it to 0.117 s, past
    // the end.
    EXPECT_NEAR(source.time(), 5 * kFrame, 1e-6);
    for (int i = 0; i < 2; ++i) fixture.audio->Update(kFrame);
    EXPECT_FALSE(source.isPlaying());

    // The one-shot plays another clip but is recorded under the source's key, hence the same key
    // twice.
    source.PlayOneShot("Audio/Theme");
    EXPECT_EQ(fixture.audio->TakeStartedKeys(),
              (std::vector<std::string>{"ui_button_click_default", "ui_button_click_default"}));
}

TEST_F(AudioSourceTest, MissingClipIsReportedAndPlaysNothing) {
    engine::Node& node = world.CreateNode("Speaker");
    auto& source = node.AddScript<engine::AudioSource>(*fixture.audio);
    source.SetClip("Audio/Nowhere");
    testsupport::ExpectedError missing("Audio/Nowhere");
    EXPECT_FALSE(source.hasClip());
    source.Play();
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioSourceTest, OutlivingTheAudioSystemIsHarmless) {
    engine::Node& node = world.CreateNode("Speaker");
    auto& source = node.AddScript<engine::AudioSource>(*fixture.audio);
    source.SetClip("Audio/Tap");
    source.Play();
    // The system goes while the node still holds its source. From here the source must report
    // silence and take further calls without reaching for the system.
    fixture.audio.reset();
    EXPECT_FALSE(source.isPlaying());
    source.Play();
    source.Stop();
    source.SetVolume(0);
}

}  // namespace
