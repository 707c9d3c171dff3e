/*
 * Makes clips from recipes and keeps one result per address, so that each is made once. Preload
 * starts the work on the pool and Get waits for it, or does it on the spot if nobody started it.
 * When nothing will be heard, recipes are measured instead of synthesised.
 */
#include "engine/audio/sound_bank.h"

#include <exception>

#include "engine/audio/audio_clip.h"
#include "engine/audio/sound_recipe.h"
#include "engine/base/log.h"
#include "engine/base/thread_pool.h"
#include "engine/resources/resources.h"

namespace engine {

SoundBank::SoundBank(Resources& resources, ThreadPool& pool, Clips clips)
    : resources_(resources), pool_(pool), heard_(clips == Clips::Heard) {}

SoundBank::~SoundBank() {
    // Jobs hold bare pointers to recipes, so none may still be running once the bank is gone.
    for (auto& [address, made] : clips_) made.Wait();
}

SoundBank::Made* SoundBank::Start(std::string_view address, bool onWorker) {
    // The entry may still be in the making on a worker; onWorker matters only to the first call
    // for an address.
    if (auto found = clips_.find(address); found != clips_.end()) return &found->second;
    const AudioRecipe* recipe = resources_.Load<AudioRecipe>(address);
    // Not stored, so a later call looks for the recipe again.
    if (!recipe) return nullptr;
    auto make = [recipe, heard = heard_] { return heard ? recipe->Synthesize() : recipe->Measure(); };
    Made made;
    if (onWorker) {
        made = pool_.Run(make);
    } else {
        try {
            made = Made::FromResult(make());
        } catch (...) {
            // Keeps the exception in the result, so a failure here reaches Get in the same way as
            // one on a worker.
            made = Made::FromError(std::current_exception());
        }
    }
    return &clips_.emplace(std::string(address), std::move(made)).first->second;
}

std::shared_ptr<const AudioClip> SoundBank::Get(std::string_view address) {
    Made* made = Start(address, false);
    if (!made) return nullptr;
    made->Wait();
    try {
        return made->Get();
    } catch (const std::exception& error) {
        log::Error("SoundBank", std::string(address) + ": the sound could not be made: " + error.what());
        *made = Made::FromResult(nullptr);  // told once; the sound stays silent
        return nullptr;
    }
}

void SoundBank::Preload(std::string_view address) { Start(address, true); }

bool SoundBank::Has(std::string_view address, std::string& reason) {
    return resources_.Find(address, TypeOf<AudioRecipe>(), reason) != nullptr;
}

}  // namespace engine
