#pragma once

#include <map>
#include <memory>
#include <span>

namespace engine {

struct AudioClip;

// The sound card, through OpenAL: it holds a buffer for each clip played and a source for each voice heard, and
// knows nothing of time; the audio system tells it what to play and when. Only this folder's sources see OpenAL.
class AudioDevice {
public:
    // The default output device, or null when there is none (told once in the log, as information).
    static std::unique_ptr<AudioDevice> Open();
    // In place of the sound card, OpenAL's mix into memory, rendered only when asked, unlimited; null when the
    // library cannot give one (logged as an error).
    static std::unique_ptr<AudioDevice> OpenRecorder();
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    // A new source, or 0 when the device has no more to give (the voice then keeps time in silence).
    unsigned CreateSource();
    void DestroySource(unsigned source);

    // Plays a clip on a source from a point in seconds.
    void Start(unsigned source, const std::shared_ptr<const AudioClip>& clip, double offset);
    void Pause(unsigned source);
    void Resume(unsigned source);
    void Stop(unsigned source);
    void Set(unsigned source, float gain, float pitch, bool loop);
    // A recorder's next samples of the mix, mono at the clips' rate.
    void Render(std::span<float> samples);

private:
    struct Context;
    explicit AudioDevice(std::unique_ptr<Context> context);
    unsigned BufferFor(const std::shared_ptr<const AudioClip>& clip);

    std::unique_ptr<Context> context_;
    struct Buffer {
        std::shared_ptr<const AudioClip> clip;  // keeps the key alive
        unsigned name = 0;
    };
    std::map<const AudioClip*, Buffer> buffers_;
};

}  // namespace engine
