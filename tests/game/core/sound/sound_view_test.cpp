/*
 * Plays sounds end to end: the service makes a SoundEntity, the systems give it a view from the
 * sound template, and the template's AudioSource plays a clip described by a recipe. Frame runs
 * one game frame by hand, and the tests then compare the entity's flags with the state of the
 * AudioSource. No audio device is opened, so the audio moves on only by the frame time passed to
 * Update. The world and the resources are installed globally for each test and cleared after the
 * systems are torn down.
 */
#include "game/core/sound/sound_behaviour.h"
#include "game/core/sound/sound_service.h"
#include "game/core/sound/sound_systems.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/register_types.h"
#include "engine/base/thread_pool.h"
#include "engine/resources/register_types.h"
#include "engine/resources/resources.h"
#include "engine/resources/script_types.h"
#include "engine/scene/node.h"
#include "engine/scene/world.h"
#include "engine/types/type_registry.h"
#include "game/core/prefs/prefs_service.h"
#include "game/core/views/view.h"
#include "game/core/views/view_types.h"
#include "game/data/data_types.h"
#include "game/data/sound/sounds_data.h"
#include "game/model/contexts.h"
#include "game/model/meta.h"
#include "game/model/sound.h"
#include "game/types/sound_category_type.h"
#include "modules/framework/utilities/object_pool.h"
#include "modules/framework/utilities/singletons/singleton_behaviour.h"
#include "modules/framework/utilities/utilities_types.h"
#include "tests/engine/resources/content_fixture.h"
#include "tests/game/support/service_test.h"
#include "tests/game/support/step_time.h"
#include "tests/support/logged_errors.h"

namespace game {
namespace {

using modules::general::SingletonWorld;

constexpr float kFrame = 1.0f / 60;

// Sounds played the whole way through: a world with the shipped kind of sound template, an audio system without a
// device, and the sound feature and the Sound context's events run frame by frame as the game runs them.
class SoundViewTest : public testsupport::ServiceTest {
protected:
    // The configuration root keeps its assets for as long as the same resources are current, so the suite opens
    // its content once.
    static void SetUpTestSuite() {
        engine::RegisterResourceTypes(engine::Types());
        modules::general::RegisterUtilitiesTypes(engine::Types());
        RegisterDataTypes(engine::Types());
        RegisterSoundDataTypes(engine::Types());
        RegisterViewTypes(engine::Types());
        engine::AddScriptType<SoundBehaviour>(engine::Types());
        content_ = new testsupport::ContentFolder();
        content_->Write("Data.json", R"({"$type": "Data", "sounds": "Data/Sounds", "assets": "Data/Assets"})");
        content_->Write("Data/Assets.json", R"({"$type": "AssetPaths", "soundPrefabPath": "Sound/Sound"})");
        content_->Write("Data/Sounds.json", R"({"$type": "SoundsData", "soundsKeys": {
            "ui_button_click_default": {"path": "Ui/Tap", "soundSettings": {"categoryType": "UI", "volume": 0.5}},
            "background_music_hangar": {"path": "Music/Menu", "soundSettings": {"categoryType": "Music", "isLooping": true}},
            "car_drive": {"path": "Car/Nowhere", "soundSettings": {"categoryType": "Car"}}
        }})");
        // The template lives under Prefabs, where soundPrefabPath Sound/Sound leads; clip paths
        // such as Ui/Tap lead below Audio in the same way. Car/Nowhere has no recipe there, which
        // the missing clip test relies on.
        content_->Write("Prefabs/Sound/Sound.json", R"({"$type": "Template", "name": "Sound",
            "scripts": [{"$type": "EngineView"}, {"$type": "AudioSource"}, {"$type": "SoundBehaviour"}]})");
        content_->Write("Audio/Ui/Tap.json",
                        R"({"$type": "SoundRecipe", "duration": 0.1, "layers": [{"wave": "Sine", "frequency": 440}]})");
        content_->Write("Audio/Music/Menu.json",
                        R"({"$type": "SoundRecipe", "duration": 0.5, "layers": [{"wave": "Sine", "frequency": 220}]})");
        resources_ = content_->Open().release();
    }
    static void TearDownTestSuite() {
        delete resources_;
        delete content_;
    }

    // The order matters: the audio system reads the resources, the type registration takes this
    // test's audio system, and the service and systems come last, once the current resources, the
    // world and the player's switches are set.
    SoundViewTest() {
        audio_.emplace(*resources_, pool_, engine::AudioOptions{.openDevice = false, .keepStartedKeys = true});
        engine::RegisterAudioTypes(engine::Types(), *audio_);
        engine::Resources::SetCurrent(resources_);
        SingletonWorld::Set(&world_);
        contexts_.meta->SetSounds(true);
        contexts_.meta->SetMusic(true);
        sounds_.emplace(contexts_, prefs_);
        systems_.emplace(contexts_, *sounds_, time_);
        systems_->Initialize();
    }
    // The systems are torn down while the world and resources are still installed. The global
    // world pointer is cleared here because world_ dies with the fixture and would leave it
    // dangling.
    ~SoundViewTest() override {
        systems_->TearDown();
        systems_.reset();
        world_.Clear();
        SingletonWorld::Set(nullptr);
        engine::Resources::SetCurrent(nullptr);
    }

    // The systems change components, the events hand the changes to the views, the scripts update,
    // the audio moves on and the end of frame work closes the frame. The audio advances by kFrame
    // in each call, while the systems use time_.delta, which a test sets itself.
    void Frame() {
        systems_->Execute();
        systems_->Cleanup();
        events_.Execute();
        world_.RunUpdate();
        audio_->Update(kFrame);
        world_.RunEndOfFrame();
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) Frame();
    }
    // Needs a sound that already has its view, so call it after a Frame.
    static engine::AudioSource& SourceOf(SoundEntity& sound) {
        return *sound.view().value->gameObject().GetScript<engine::AudioSource>();
    }

    static inline testsupport::ContentFolder* content_ = nullptr;
    static inline engine::Resources* resources_ = nullptr;
    engine::ThreadPool pool_{0};
    std::optional<engine::AudioSystem> audio_;
    engine::World world_;
    testsupport::StepTime time_;
    std::optional<SoundService> sounds_;
    std::optional<SoundSystems> systems_;
    SoundEventSystems events_{contexts_};
};

TEST_F(SoundViewTest, ASoundPlaysOnAPooledObjectAndGoesWhenItsClipEnds) {
    time_.delta = kFrame;
    engine::ecs::Ref<SoundEntity> sound(*sounds_->PlaySound("ui_button_click_default"));
    Frame();
    ASSERT_TRUE(sound->hasView());
    EXPECT_TRUE(sound->isAssetLoaded());
    engine::AudioSource& source = SourceOf(*sound);
    EXPECT_EQ(source.clip(), "Audio/Ui/Tap");
    EXPECT_TRUE(source.isPlaying());
    EXPECT_FLOAT_EQ(source.volume(), 0.5f);
    EXPECT_EQ(audio_->TakeStartedKeys(), std::vector<std::string>{"Audio/Ui/Tap"});

    // A tenth of a second of clip, then a frame each to notice the end, flag the sound and take it away.
    Frames(10);
    // At 60 frames a second the clip lasts 6 frames, so the 10 leave room for the steps after it.
    // The source can still be read because its object went back to the pool, inactive and with its
    // volume reset to 1.
    EXPECT_FALSE(sound->entityEnabled());
    EXPECT_EQ(source.volume(), 1.0f);
    EXPECT_FALSE(source.node().activeSelf());

    // The next sound takes the same object from the pool.
    engine::ecs::Ref<SoundEntity> next(*sounds_->PlaySound("ui_button_click_default"));
    Frame();
    EXPECT_EQ(&SourceOf(*next), &source);
}

TEST_F(SoundViewTest, VolumeAndMuteFollowTheGroupAndThePlayersSwitches) {
    // The long delay keeps the click waiting, so its source can be watched through the changes
    // below without the sound ending.
    SoundEntity& click = *sounds_->PlaySoundWithDelay("ui_button_click_default", 10);
    SoundEntity& music = *sounds_->PlaySound("background_music_hangar");
    Frame();
    engine::AudioSource& clickSource = SourceOf(click);
    engine::AudioSource& musicSource = SourceOf(music);
    // A waiting sound does not start on binding; the music does, looping.
    EXPECT_FALSE(clickSource.isPlaying());
    EXPECT_TRUE(click.isSoundPlaying());
    EXPECT_TRUE(musicSource.isPlaying());
    EXPECT_TRUE(musicSource.loop());

    // Sound volume and group volume multiply: 0.5 from the table times 0.5 gives 0.25. A group's
    // change reaches its sounds a frame later, hence two frames.
    sounds_->SetVolumeSoundsCategory(SoundCategoryType::UI, 0.5f);
    Frames(2);
    EXPECT_FLOAT_EQ(clickSource.volume(), 0.25f);
    contexts_.meta->ReplaceSounds(false);
    Frames(2);
    EXPECT_TRUE(clickSource.mute());
    EXPECT_FALSE(musicSource.mute());

    contexts_.meta->ReplaceSounds(true);
    sounds_->MuteSoundsCategory(SoundCategoryType::Music, true);
    Frames(2);
    EXPECT_FALSE(clickSource.mute());
    EXPECT_TRUE(musicSource.mute());

    // A paused sound keeps its mark while it is held.
    sounds_->PauseSoundsCategory(SoundCategoryType::Music, true);
    // Sixty frames are one second, twice the length of the music clip. A held source must not be
    // taken for one whose clip has ended, or the sound would be removed during the pause.
    Frames(60);
    EXPECT_TRUE(music.isSoundPlaying());
    EXPECT_TRUE(musicSource.isPaused());
}

TEST_F(SoundViewTest, AMissingClipIsLoggedAndTheSilentSoundEnds) {
    // Declared outside the block, since the error is expected only around the first frame while
    // the sound is followed for longer.
    engine::ecs::Ref<SoundEntity> sound;
    {
        testsupport::ExpectedError missing("Missing audio clip at the path Audio/Car/Nowhere");
        sound = engine::ecs::Ref<SoundEntity>(*sounds_->PlaySound("car_drive"));
        Frame();
    }
    Frames(3);
    EXPECT_FALSE(sound->entityEnabled());
}

}  // namespace
}  // namespace game
