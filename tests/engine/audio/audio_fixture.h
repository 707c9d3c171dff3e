#pragma once

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/audio/audio_system.h"
#include "engine/audio/register_types.h"
#include "engine/audio/sound_bank.h"
#include "engine/base/thread_pool.h"
#include "engine/resources/register_types.h"
#include "engine/resources/resources.h"
#include "engine/types/type_registry.h"
#include "tests/support/temporary_folder.h"

namespace audiotest {

// One frame of the game at sixty a second, the step by which the tests move the audio clock.
constexpr float kFrame = 1.0f / 60.0f;

// A content folder of recipes written by the test, an audio system over it that opens no device unless asked and keeps
// the keys of the sounds it starts, and a bank that synthesises its clips as the system's would with a sound card.
struct AudioFixture {
    explicit AudioFixture(bool openDevice = false) {
        engine::RegisterResourceTypes(engine::Types());
        resources.emplace(folder.path());
        audio.emplace(*resources, pool, engine::AudioOptions{.openDevice = openDevice, .keepStartedKeys = true});
        engine::RegisterAudioTypes(engine::Types(), *audio);
        heard.emplace(*resources, pool, engine::SoundBank::Clips::Heard);
    }

    void Write(const std::string& address, const std::string& text) {
        const auto file = folder.path() / (address + ".json");
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << text;
    }

    // A plain tone of a given length, as the tests' clip.
    void WriteTone(const std::string& address, float seconds, float hertz = 440) {
        Write(address, R"({"$type": "SoundRecipe", "duration": )" + std::to_string(seconds) +
                           R"(, "layers": [{"wave": "Sine", "frequency": )" + std::to_string(hertz) + "}]}");
    }

    testsupport::TemporaryFolder folder;
    engine::ThreadPool pool{0};
    std::optional<engine::Resources> resources;
    std::optional<engine::AudioSystem> audio;
    std::optional<engine::SoundBank> heard;
};

}  // namespace audiotest
