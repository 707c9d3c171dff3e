#pragma once

#include <cstddef>
#include <deque>
#include <memory>
#include <vector>

#include "engine/base/signal.h"

namespace engine {

class Rig;
struct AnimationClip;
struct AnimationEvent;

// One clip set or queued on a track: how it plays and how far it has got.
class TrackEntry {
public:
    TrackEntry(const AnimationClip& clip, int track, bool loop, float delay);

    const AnimationClip& clip() const { return *clip_; }
    int track() const { return track_; }
    bool loop() const { return loop_; }
    // For a queued entry: seconds after the entry before it completes at which it starts (negative is earlier).
    float delay() const { return delay_; }
    // Seconds played, laps included.
    float trackTime() const { return time_; }
    // Moves the entry to a time; what lies between is not played (no events).
    void SetTrackTime(float seconds) { time_ = seconds; }
    // Where in the clip the pose is: within the lap for a loop, held at the end once a single pass is over.
    float clipTime() const;
    // Its own speed, times the state's.
    float timeScale() const { return timeScale_; }
    void SetTimeScale(float scale) { timeScale_ = scale; }
    // Whether one whole pass has been played.
    bool complete() const;

private:
    friend class AnimationState;
    const AnimationClip* clip_;
    int track_;
    bool loop_;
    float delay_;
    float time_ = 0;
    float timeScale_ = 1;
    float startAt_ = 0;  // once next in line: the time of the entry before it at which this one starts
    bool fresh_ = true;  // nothing played yet, so events at its very start are still due
};

// The clips that a skeleton plays, on numbered tracks: each track plays one entry at a time and holds a queue of
// entries that follow it; a higher track's pose wins where both key the same thing. A looping entry plays until
// something replaces it; a single pass holds its last pose until the next entry starts. Game flow waits on the
// signals: an entry started, completed a pass (a loop each lap), ended (replaced or cleared), and the clip's timed
// events. They are delivered in order after the state has moved, so that a listener may set or queue clips.
class AnimationState {
public:
    AnimationState();
    ~AnimationState();
    AnimationState(const AnimationState&) = delete;
    AnimationState& operator=(const AnimationState&) = delete;

    // Plays the clip on the track at once, ending what played there and dropping what was queued.
    std::shared_ptr<TrackEntry> SetAnimation(int track, const AnimationClip& clip, bool loop);
    // Queues the clip after the track's last entry, `delay` seconds after that one completes; on an empty track it
    // starts after `delay` seconds (at once for 0 or less).
    std::shared_ptr<TrackEntry> AddAnimation(int track, const AnimationClip& clip, bool loop, float delay = 0);
    void ClearTrack(int track);
    void ClearTracks();

    // The entry playing on a track, or null.
    const std::shared_ptr<TrackEntry>& current(int track) const;
    std::size_t trackCount() const { return tracks_.size(); }

    float timeScale() const { return timeScale_; }
    void SetTimeScale(float scale) { timeScale_ = scale; }

    // Moves every track on by `delta` seconds (times the time scales), starting due entries and delivering signals.
    void Update(float delta);
    // Poses the rig: the current entries, lowest track first, over the rig's setup pose.
    void Apply(Rig& rig) const;

    Signal<const TrackEntry&> started;
    Signal<const TrackEntry&> completed;
    Signal<const TrackEntry&> ended;
    Signal<const TrackEntry&, const AnimationEvent&> event;

private:
    struct Track {
        std::shared_ptr<TrackEntry> current;
        std::deque<std::shared_ptr<TrackEntry>> queue;
        float waited = 0;  // on an empty track, how long the first queued entry has waited
    };
    struct Notice;

    Track& TrackAt(int track);
    void Start(Track& track, std::shared_ptr<TrackEntry> entry);
    void End(Track& track);
    void Advance(Track& track, float delta);
    // Notes the events and completed passes of the entry's clip between two of its track times.
    void Play(const std::shared_ptr<TrackEntry>& entry, float from, float to);
    // The track time of `previous` at which the entry queued after it starts.
    static float StartTime(const TrackEntry& previous, float delay);
    void Deliver();

    std::vector<Track> tracks_;
    std::vector<Notice> notices_;
    bool delivering_ = false;
    float timeScale_ = 1;
};

}  // namespace engine
