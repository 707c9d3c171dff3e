/*
 * Plays clips on tracks and tells listeners what happened. Update moves the tracks on by scaled
 * time; on the way Play notes events and completed passes, and Start and End note entries that
 * begin and finish. Deliver sends these notices only after the tracks have moved, so no listener
 * can resize tracks_ while Advance holds a reference into it. Apply poses a rig from the resulting
 * times. Entries point at their clips without copying them, so a clip must outlive its entries.
 */
#include "engine/animation/animation_state.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/animation_clip.h"
#include "engine/animation/rig.h"

namespace engine {

TrackEntry::TrackEntry(const AnimationClip& clip, int track, bool loop, float delay)
    : clip_(&clip), track_(track), loop_(loop), delay_(delay) {}

// With a length of 2, a loop at time 5 is at 1 and at time 4 is back at 0, while a single pass is
// held at 2. The length is tested first because fmod by 0 gives no number.
float TrackEntry::clipTime() const {
    const float length = clip_->length();
    if (length <= 0) return 0;
    if (!loop_) return std::min(time_, length);
    return std::fmod(time_, length);
}

bool TrackEntry::complete() const { return time_ >= clip_->length(); }

// Shares ownership of the entry, so one that has ended still exists when its listeners hear of it.
struct AnimationState::Notice {
    enum class Kind { Started, Completed, Ended, Event } kind;
    std::shared_ptr<TrackEntry> entry;
    const AnimationEvent* event = nullptr;
};

// Defined here because destroying notices_ needs the full Notice type, which the header only
// declares.
AnimationState::AnimationState() = default;

AnimationState::~AnimationState() = default;

// Growing tracks_ can move its elements, so a Track reference taken earlier must not be used after
// this call.
AnimationState::Track& AnimationState::TrackAt(int track) {
    const auto index = static_cast<std::size_t>(std::max(track, 0));
    if (index >= tracks_.size()) tracks_.resize(index + 1);
    return tracks_[index];
}

const std::shared_ptr<TrackEntry>& AnimationState::current(int track) const {
    static const std::shared_ptr<TrackEntry> none;
    if (track < 0 || static_cast<std::size_t>(track) >= tracks_.size()) return none;
    return tracks_[static_cast<std::size_t>(track)].current;
}

// The end of the old entry is noted before the start of the new one. A listener may replace the
// new entry during Deliver, so the one returned can already have ended.
std::shared_ptr<TrackEntry> AnimationState::SetAnimation(int track, const AnimationClip& clip, bool loop) {
    Track& slot = TrackAt(track);
    slot.queue.clear();
    slot.waited = 0;
    End(slot);
    auto entry = std::make_shared<TrackEntry>(clip, track, loop, 0.0f);
    Start(slot, entry);
    Deliver();
    return entry;
}

std::shared_ptr<TrackEntry> AnimationState::AddAnimation(int track, const AnimationClip& clip, bool loop, float delay) {
    Track& slot = TrackAt(track);
    auto entry = std::make_shared<TrackEntry>(clip, track, loop, delay);
    // Only the entry next in line gets its start time now. Those further back get theirs in Start,
    // once the entry before them is playing.
    if (slot.current && slot.queue.empty()) entry->startAt_ = StartTime(*slot.current, delay);
    slot.queue.push_back(entry);
    return entry;
}

void AnimationState::ClearTrack(int track) {
    if (track < 0 || static_cast<std::size_t>(track) >= tracks_.size()) return;
    Track& slot = tracks_[static_cast<std::size_t>(track)];
    slot.queue.clear();
    slot.waited = 0;
    End(slot);
    Deliver();
}

void AnimationState::ClearTracks() {
    for (Track& slot : tracks_) {
        slot.queue.clear();
        slot.waited = 0;
        End(slot);
    }
    Deliver();
}

// For a loop of length 2 at time 5, ceil(2.5) gives the third lap, so the end is 6, and a delay of
// -0.5 makes it 5.5. At time 0 the max picks the end of the first lap instead of 0.
float AnimationState::StartTime(const TrackEntry& previous, float delay) {
    const float length = previous.clip().length();
    float end = length;
    // A loop completes at the end of the lap it is in.
    if (previous.loop() && length > 0) end = std::max(1.0f, std::ceil(previous.trackTime() / length)) * length;
    return end + delay;
}

void AnimationState::Start(Track& track, std::shared_ptr<TrackEntry> entry) {
    track.current = entry;
    if (!track.queue.empty()) track.queue.front()->startAt_ = StartTime(*entry, track.queue.front()->delay());
    notices_.push_back({Notice::Kind::Started, std::move(entry)});
}

void AnimationState::End(Track& track) {
    if (!track.current) return;
    notices_.push_back({Notice::Kind::Ended, std::move(track.current)});
    track.current = nullptr;
}

void AnimationState::Update(float delta) {
    // A negative product stops the tracks; they never run backwards.
    const float scaled = std::max(0.0f, delta * timeScale_);
    for (std::size_t i = 0; i < tracks_.size(); ++i) Advance(tracks_[i], scaled);
    Deliver();
}

void AnimationState::Advance(Track& track, float delta) {
    float remaining = delta;
    if (!track.current) {
        if (track.queue.empty()) return;
        track.waited += remaining;
        const float wait = std::max(0.0f, track.queue.front()->delay());
        if (track.waited < wait) return;
        // Time beyond the wait goes to the new entry: with a delay of 0.5, 0.4 already waited and
        // a step of 0.2, it starts with 0.1 to play.
        remaining = track.waited - wait;
        track.waited = 0;
        auto first = std::move(track.queue.front());
        track.queue.pop_front();
        Start(track, std::move(first));
    }
    // One step can run through several short entries, so this goes on until the time left falls
    // within an entry or nothing is queued.
    while (track.current) {
        const std::shared_ptr<TrackEntry> entry = track.current;
        const float from = entry->time_;
        const float to = from + remaining * std::max(0.0f, entry->timeScale_);
        const TrackEntry* next = track.queue.empty() ? nullptr : track.queue.front().get();
        if (!next || to < next->startAt_) {
            Play(entry, from, to);
            entry->time_ = to;
            return;
        }
        // A negative delay can put the start in the past; the switch then happens at once, without
        // going back.
        const float at = std::max(from, next->startAt_);
        Play(entry, from, at);
        entry->time_ = at;
        // Keeps the part of the step not yet used, before the entry's own speed. From 1 with 0.5
        // left at speed 2, `to` is 2; a switch at 1.5 leaves half, 0.25.
        if (to > from) remaining *= (to - at) / (to - from);
        auto following = std::move(track.queue.front());
        track.queue.pop_front();
        End(track);
        Start(track, std::move(following));
    }
}

void AnimationState::Play(const std::shared_ptr<TrackEntry>& entry, float from, float to) {
    // The start of a stretch is left out because the stretch before included it, so an event on
    // the border fires once. Only a fresh entry includes it, for events at its very start.
    const bool fromIncluded = entry->fresh_;
    entry->fresh_ = false;
    auto within = [&](float t) { return (fromIncluded ? t >= from : t > from) && t <= to; };
    const AnimationClip& clip = entry->clip();
    const float length = clip.length();
    auto note = [&](float lapStart) {
        for (const AnimationEvent& event : clip.events) {
            if (within(lapStart + event.time)) notices_.push_back({Notice::Kind::Event, entry, &event});
        }
        if (within(lapStart + length)) notices_.push_back({Notice::Kind::Completed, entry});
    };
    if (!entry->loop() || length <= 0) {
        // A clip of no length is over as soon as it starts, a loop of it too: it completes once, not endlessly.
        note(0);
        return;
    }
    // With a length of 2, going from 1.5 to 4.5 visits laps 0 to 2 and notes passes at 2 and 4.
    // Going lap by lap keeps events and passes in order.
    const auto firstLap = static_cast<long>(std::floor(from / length));
    const auto lastLap = static_cast<long>(std::floor(to / length));
    for (long lap = firstLap; lap <= lastLap; ++lap) note(static_cast<float>(lap) * length);
}

void AnimationState::Deliver() {
    // A call from within a listener returns here; the loop already running reaches the new
    // notices.
    if (delivering_) return;
    delivering_ = true;
    struct Done {
        AnimationState& state;
        // Runs even when a listener throws, so later deliveries are not blocked.
        ~Done() {
            state.notices_.clear();
            state.delivering_ = false;
        }
    } done{*this};
    // A listener may set clips, which adds notices: they are delivered in this same pass.
    for (std::size_t i = 0; i < notices_.size(); ++i) {
        // A copy, since a listener can add notices and so move the list's storage.
        const Notice notice = notices_[i];
        switch (notice.kind) {
            case Notice::Kind::Started: started.Emit(*notice.entry); break;
            case Notice::Kind::Completed: completed.Emit(*notice.entry); break;
            case Notice::Kind::Ended: ended.Emit(*notice.entry); break;
            case Notice::Kind::Event: event.Emit(*notice.entry, *notice.event); break;
        }
    }
}

void AnimationState::Apply(Rig& rig) const {
    rig.BeginPose();
    for (const Track& track : tracks_) {
        if (track.current) rig.Apply(track.current->clip(), track.current->clipTime());
    }
    rig.EndPose();
}

}  // namespace engine
