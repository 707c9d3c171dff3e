#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/base/tasks.h"

namespace engine {

class Resources;
class ThreadPool;
struct AudioClip;

// The clips made from the recipes under Audio/, each made once, on first use or ahead of it when a template that
// names it is preloaded, and then kept for the process. Preloading makes a clip on a worker; asking for a clip that is
// still being made waits for it. Only a bank whose clips are heard synthesises their samples: without a sound card a
// clip is its length alone. Main thread only.
class SoundBank {
public:
    enum class Clips { Heard, Unheard };

    SoundBank(Resources& resources, ThreadPool& pool, Clips clips);
    ~SoundBank();
    SoundBank(const SoundBank&) = delete;
    SoundBank& operator=(const SoundBank&) = delete;

    // The clip of the recipe at an address, or null when there is none there (reported once by the resources).
    std::shared_ptr<const AudioClip> Get(std::string_view address);
    // Starts making the clip on a worker, so that its first play does not wait.
    void Preload(std::string_view address);
    // Whether a recipe exists at an address; the reason when not.
    bool Has(std::string_view address, std::string& reason);

private:
    using Made = Task<std::shared_ptr<const AudioClip>>;
    Made* Start(std::string_view address, bool onWorker);

    Resources& resources_;
    ThreadPool& pool_;
    bool heard_;
    std::map<std::string, Made, std::less<>> clips_;
};

}  // namespace engine
