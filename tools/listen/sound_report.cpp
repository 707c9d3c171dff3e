/*
 * Judges the heard scenes and writes the tables and faults that the tool prints. Each scene is
 * checked alone first; then the starts of all scenes are merged by clip, each category's level is
 * taken as the median of its clips, and each audible clip is held against that level and the
 * music's. Last, the card scenes are compared with one another by their octave bands. The category
 * levels must be complete before the clips are checked, since the clip table looks them up.
 */
#include "tools/listen/sound_report.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <optional>

#include "engine/audio/audio_clip.h"
#include "engine/audio/synthesis.h"
#include "game/data/data.h"
#include "game/data/sound/sounds_data.h"
#include "game/model/enumerations.h"
#include "game/types/sound_category_type.h"
#include "tools/listen/sound_measures.h"

namespace listen {

namespace {

constexpr float kLevelTolerance = 3;    // dB from a category's level
constexpr float kApart = 3;             // dB in some octave band between two card kinds
constexpr float kSilenceCeiling = -90;  // dBFS: the loudest sample allowed where nothing plays
constexpr std::string_view kClipFolder = "Audio/";

// One clip as it was played: its samples, the volume it was heard at (its loudest start's) and how often it started.
struct PlayedClip {
    // Never null in a map that PlayedClips returns, so the methods below use it unchecked.
    std::shared_ptr<const engine::AudioClip> clip;
    float gain = 0;
    int starts = 0;
    std::optional<game::SoundCategoryType> category;  // none for a clip that the sound table does not name

    // The volume scales the amplitude before the conversion, so half the volume lowers the result
    // by about 6 dB and a volume of 0 gives the silence level.
    float loudness() const { return Decibels(engine::Loudness(clip->samples) * gain); }
    float peak() const { return Decibels(engine::Peak(clip->samples) * gain); }
};

// The category of each clip that the sound table names, by the address it is played from.
std::map<std::string, game::SoundCategoryType, std::less<>> CategoriesOfClips() {
    std::map<std::string, game::SoundCategoryType, std::less<>> categories;
    if (const game::SoundsData* table = game::Data::SoundsData()) {
        // Where two entries name the same path, emplace keeps the category of the one met first.
        for (const auto& [key, entry] : table->soundsKeys)
            categories.emplace(std::string(kClipFolder) + entry.path, entry.soundSettings.categoryType);
    }
    return categories;
}

// The clips heard in some starts, by address, each with the loudest volume it started at.
std::map<std::string, PlayedClip> PlayedClips(const std::vector<engine::SoundRecording::Start>& starts) {
    // Built once, at the first call, and kept for the whole run: the game's data must be loaded by
    // then, or every clip stays without a category.
    static const auto categories = CategoriesOfClips();
    std::map<std::string, PlayedClip> clips;
    for (const auto& start : starts) {
        // A start without samples has nothing to measure, so it neither makes an entry nor adds to
        // a count.
        if (!start.clip || start.clip->samples.empty()) continue;
        PlayedClip& played = clips[start.key];
        played.clip = start.clip;
        played.gain = std::max(played.gain, start.gain);
        ++played.starts;
        if (auto found = categories.find(start.key); found != categories.end()) played.category = found->second;
    }
    return clips;
}

// Clips without a category share one name and so form a group of their own, with its own median.
std::string CategoryName(const std::optional<game::SoundCategoryType>& category) {
    return category ? std::string(game::ToString(*category)) : "(no table entry)";
}

// Takes a copy, as it sorts. The list must not be empty: an even count reads the value before the
// middle. For -20, -18, -16 and -10 the result is -17.
float Median(std::vector<float> values) {
    std::ranges::sort(values);
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

std::string Db(float decibels) { return decibels <= -199 ? "silent" : fmt::format("{:.1f}", decibels); }

// A card kind's sound: every clip of the Ability category that its race started, once each, one after another, as
// they were heard.
std::vector<float> CardSound(const std::map<std::string, PlayedClip>& clips) {
    // The map is ordered by address, so the clips are joined in that order whatever order they
    // started in.
    std::vector<float> sound;
    for (const auto& [key, played] : clips) {
        // An empty category compares unequal to Ability, so clips outside the sound table are left
        // out too.
        if (played.category != game::SoundCategoryType::Ability || played.gain <= 0) continue;
        for (const float sample : played.clip->samples) sound.push_back(sample * played.gain);
    }
    return sound;
}

}  // namespace

Verdict Judge(const std::vector<HeardScene>& scenes) {
    Verdict verdict;
    std::string& out = verdict.tables;
    auto fault = [&](std::string text) { verdict.faults.push_back(std::move(text)); };

    out += "| scene | seconds | sounds started | loudest sample dBFS | silent s | loudest in silence dBFS |\n";
    out += "|---|---|---|---|---|---|\n";
    // Gathered over all scenes, so that a clip played in several is judged once, at its loudest
    // volume.
    std::vector<engine::SoundRecording::Start> everything;
    for (const HeardScene& heard : scenes) {
        out += fmt::format("| {} | {:.1f} | {} | {} | {:.1f} | {} |\n", heard.scene.name, heard.seconds,
                           heard.starts.size(), Db(Decibels(heard.peak)), heard.silentSeconds,
                           Db(Decibels(heard.peakInSilence)));
        if (heard.peak >= 1) fault(heard.scene.name + ": a sample at or over full scale");
        // A scene with no silent stretch keeps a peak of 0 here, which converts to far below the
        // ceiling and passes.
        if (Decibels(heard.peakInSilence) > kSilenceCeiling)
            fault(heard.scene.name + ": sound where nothing plays, up to " + Db(Decibels(heard.peakInSilence)) +
                  " dBFS");
        for (const std::string& failure : heard.failures) fault(heard.scene.name + ": " + failure);
        everything.insert(everything.end(), heard.starts.begin(), heard.starts.end());
    }

    const auto clips = PlayedClips(everything);
    std::map<std::string, std::vector<float>> byCategory;
    for (const auto& [key, played] : clips) {
        // Clips started only at volume 0 stay out, as their silence level would drag the median
        // down. Each list made here holds at least one value, as Median needs.
        if (played.gain > 0) byCategory[CategoryName(played.category)].push_back(played.loudness());
    }
    std::map<std::string, float> levels;
    out += "\n| category | clips | level dBFS |\n|---|---|---|\n";
    for (const auto& [category, loudness] : byCategory) {
        levels[category] = Median(loudness);
        out += fmt::format("| {} | {} | {} |\n", category, loudness.size(), Db(levels[category]));
    }
    const std::string music(game::ToString(game::SoundCategoryType::Music));
    const bool musicHeard = levels.contains(music);
    // The 0 only fills the place when no music was heard; againstMusic then keeps it from being
    // used.
    const float musicLevel = musicHeard ? levels.at(music) : 0;
    if (!musicHeard) fault("no music was heard");

    out +=
        "\n| clip | category | starts | volume | loudness dBFS | from its category dB | over the music dB | peak dBFS "
        "|\n";
    out += "|---|---|---|---|---|---|---|---|\n";
    for (const auto& [key, played] : clips) {
        const std::string category = CategoryName(played.category);
        if (played.gain <= 0) {
            out += fmt::format("| {} | {} | {} | 0 | silent | | | |\n", key, category, played.starts);
            continue;
        }
        const float loudness = played.loudness();
        // The lookup cannot fail: a clip with volume above 0 has put its category into the levels.
        // A clip alone in its category is its own median and differs by 0.
        const float fromLevel = loudness - levels.at(category);
        const bool isMusic = category == music;
        const bool againstMusic = musicHeard && !isMusic;
        const std::string overMusic = againstMusic ? fmt::format("{:+.1f}", loudness - musicLevel) : "";
        out += fmt::format("| {} | {} | {} | {:.2f} | {} | {:+.1f} | {} | {} |\n", key, category, played.starts,
                           played.gain, Db(loudness), fromLevel, overMusic, Db(played.peak()));
        // With clips at -20, -18 and -12 the level is -18: the first is 2 dB below and passes, the
        // last is 6 dB above and is a fault.
        if (std::abs(fromLevel) > kLevelTolerance)
            fault(fmt::format("{} is {:+.1f} dB from the {} level", key, fromLevel, category));
        // A clip exactly as loud as the music's median is a fault too.
        if (againstMusic && loudness <= musicLevel)
            fault(fmt::format("{} is not above the music ({:+.1f} dB)", key, loudness - musicLevel));
    }

    struct Kind {
        std::string name;
        OctaveLevels bands;
    };
    std::vector<Kind> kinds;
    for (const HeardScene& heard : scenes) {
        if (!heard.scene.card) continue;
        // Only this scene's starts are used, so the volumes are those of the card's own race, not
        // the loudest of the whole run.
        const std::vector<float> sound = CardSound(PlayedClips(heard.starts));
        if (sound.empty()) {
            fault(heard.scene.name + " made no sound of its own");
            continue;
        }
        kinds.push_back({heard.scene.name, OctaveBands(sound)});
    }
    out += "\n| card | nearest card | largest band gap dB |\n|---|---|---|\n";
    for (const Kind& kind : kinds) {
        const Kind* nearest = nullptr;
        float gap = 0;
        for (const Kind& other : kinds) {
            // Kinds are told apart by address, not name; the list no longer grows here, so the
            // addresses and the nearest pointer hold.
            if (&other == &kind) continue;
            const float between = LargestBandGap(kind.bands, other.bands);
            // The first other kind is taken whatever its gap, since the starting 0 would otherwise
            // never be beaten.
            if (!nearest || between < gap) {
                nearest = &other;
                gap = between;
            }
        }
        // A kind heard alone, as when a single card scene is chosen, has nothing to be compared
        // with and gets no row.
        if (!nearest) continue;
        out += fmt::format("| {} | {} | {:.1f} |\n", kind.name, nearest->name, gap);
        // The gap is the same seen from either side, so two kinds that are each other's nearest
        // and only 2 dB apart give two faults, one under each name.
        if (gap < kApart)
            fault(fmt::format("{} sounds like {} ({:.1f} dB apart at most)", kind.name, nearest->name, gap));
    }
    return verdict;
}

}  // namespace listen
