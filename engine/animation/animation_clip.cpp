/*
 * Finds the value of a keyed track at a given time, works out a clip's length and describes the
 * clip types with their rules. The Sample overloads all go through Around, which finds the keys on
 * either side of the time; Interpolated then mixes the two values, while Held takes the earlier
 * key as it is. The search is binary, so it relies on the time order that the rule in
 * AnimationClip::Describe checks. Around reads the first key without a test, so an empty list must
 * never reach Sample.
 */
#include "engine/animation/animation_clip.h"

#include <algorithm>

#include "engine/types/type_builder.h"

namespace engine {

namespace {

// The pair of keys around a time, and how far between them it lies (0 to 1); the last key alone past the end.
template <class Key>
std::pair<const Key*, float> Around(const std::vector<Key>& keys, float time, const Key*& next) {
    // Finds the first key strictly later than `time`, so a time exactly on a key belongs to that
    // key. Where keys share a time the last of them wins: with keys at 0, 1, 1 and 2, time 1 gives
    // the second key at 1.
    auto after = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Key& key) { return t < key.time; });
    if (after == keys.begin()) {
        next = nullptr;
        return {&keys.front(), 0.0f};
    }
    const Key& before = *(after - 1);
    if (after == keys.end()) {
        next = nullptr;
        return {&before, 0.0f};
    }
    next = &*after;
    const float span = after->time - before.time;
    // Keys at 1 and 3 with time 1.5 give 0.5 / 2 = 0.25. In an ordered list the span is above 0
    // even when keys share a time, since `before` is not past `time` and `after` is.
    return {&before, span > 0 ? (time - before.time) / span : 1.0f};
}

// Stepped gives 0, so the mix stays at the earlier value until the next key is reached. Smooth
// starts and ends with no speed: 0.25 becomes 0.0625 * 2.5 = 0.15625, and 0.5 stays 0.5.
float Blend(KeyBlend blend, float t) {
    switch (blend) {
        case KeyBlend::Stepped: return 0;
        case KeyBlend::Smooth: return t * t * (3 - 2 * t);
        case KeyBlend::Linear: break;
    }
    return t;
}

// The earlier key's blend shapes the way to the next, so the last key's blend has no effect. Both
// returns must deduce the same type, so `mix` has to return exactly the type of the key's value.
template <class Key, class Mix>
auto Interpolated(const std::vector<Key>& keys, float time, Mix mix) {
    const Key* next = nullptr;
    const auto [key, t] = Around(keys, time, next);
    if (!next) return key->value;
    return mix(key->value, next->value, Blend(key->blend, t));
}

// Returns a reference into the list, so the attachment name that Sample hands out lasts only while
// the list is unchanged.
template <class Key>
const Key& Held(const std::vector<Key>& keys, float time) {
    const Key* next = nullptr;
    return *Around(keys, time, next).first;
}

// Keys that share a time count as ordered.
template <class Key>
bool InTimeOrder(const std::vector<Key>& keys) {
    return std::is_sorted(keys.begin(), keys.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
}

// Takes the last key as the latest, which holds only for an ordered list.
template <class Key>
float LastTime(const std::vector<Key>& keys) {
    return keys.empty() ? 0.0f : keys.back().time;
}

}  // namespace

// Mixes plain numbers, so an angle keyed from 350 to 10 turns back through 180 rather than taking
// the short way round.
float Sample(const std::vector<FloatKey>& keys, float time) {
    return Interpolated(keys, time, [](float a, float b, float t) { return a + (b - a) * t; });
}

Vec2 Sample(const std::vector<Vec2Key>& keys, float time) {
    return Interpolated(keys, time, [](Vec2 a, Vec2 b, float t) { return a + (b - a) * t; });
}

Color Sample(const std::vector<ColorKey>& keys, float time) {
    return Interpolated(keys, time, [](Color a, Color b, float t) { return Lerp(a, b, t); });
}

bool Sample(const std::vector<SwitchKey>& keys, float time) { return Held(keys, time).value; }

const std::string& Sample(const std::vector<AttachmentKey>& keys, float time) { return Held(keys, time).name; }

// A set duration wins even when keys or events lie beyond it. Otherwise the tracks are looked
// through again on each call: a last key at 0.8 and a last event at 1.2 give 1.2, and a clip with
// neither has length 0.
float AnimationClip::length() const {
    if (duration > 0) return duration;
    float last = events.empty() ? 0.0f : events.back().time;
    for (const NodeTimeline& node : nodes) {
        last = std::max({last, LastTime(node.position), LastTime(node.rotation), LastTime(node.scale),
                         LastTime(node.color), LastTime(node.active), LastTime(node.attachment)});
    }
    return last;
}

void Describe(TypeBuilder<KeyBlend>& type) {
    type.Name("KeyBlend")
        .Value("Linear", KeyBlend::Linear)
        .Value("Stepped", KeyBlend::Stepped)
        .Value("Smooth", KeyBlend::Smooth);
}

void FloatKey::Describe(TypeBuilder<FloatKey>& type) {
    type.Name("FloatKey")
        .Field("time", &FloatKey::time)
        .Field("value", &FloatKey::value)
        .Field("blend", &FloatKey::blend);
}

void Vec2Key::Describe(TypeBuilder<Vec2Key>& type) {
    type.Name("Vec2Key").Field("time", &Vec2Key::time).Field("value", &Vec2Key::value).Field("blend", &Vec2Key::blend);
}

void ColorKey::Describe(TypeBuilder<ColorKey>& type) {
    type.Name("ColorKey")
        .Field("time", &ColorKey::time)
        .Field("value", &ColorKey::value)
        .Field("blend", &ColorKey::blend);
}

void SwitchKey::Describe(TypeBuilder<SwitchKey>& type) {
    type.Name("SwitchKey").Field("time", &SwitchKey::time).Field("value", &SwitchKey::value);
}

void AttachmentKey::Describe(TypeBuilder<AttachmentKey>& type) {
    type.Name("AttachmentKey").Field("time", &AttachmentKey::time).Field("name", &AttachmentKey::name);
}

void NodeTimeline::Describe(TypeBuilder<NodeTimeline>& type) {
    type.Name("NodeTimeline")
        .Field("path", &NodeTimeline::path)
        .Field("position", &NodeTimeline::position)
        .Field("rotation", &NodeTimeline::rotation)
        .Field("scale", &NodeTimeline::scale)
        .Field("color", &NodeTimeline::color)
        .Field("active", &NodeTimeline::active)
        .Field("attachment", &NodeTimeline::attachment);
}

void AnimationEvent::Describe(TypeBuilder<AnimationEvent>& type) {
    type.Name("AnimationEvent")
        .Field("time", &AnimationEvent::time)
        .Field("name", &AnimationEvent::name)
        .Field("int", &AnimationEvent::intValue)
        .Field("float", &AnimationEvent::floatValue)
        .Field("string", &AnimationEvent::stringValue);
}

void AnimationClip::Describe(TypeBuilder<AnimationClip>& type) {
    type.Name("AnimationClip")
        .Field("name", &AnimationClip::name)
        .Field("duration", &AnimationClip::duration)
        .Field("nodes", &AnimationClip::nodes)
        .Field("events", &AnimationClip::events);
    // A duration of 0 passes, since it means unset. A node is reported once by its path, however
    // many of its lists are out of order.
    type.Rule([](const AnimationClip& clip, RuleSink& sink) {
        if (clip.name.empty()) sink.Fail("name", "a clip needs a name");
        if (clip.duration < 0) sink.Fail("duration", "cannot be negative");
        if (!InTimeOrder(clip.events)) sink.Fail("events", "must be in time order");
        for (const NodeTimeline& node : clip.nodes) {
            if (!InTimeOrder(node.position) || !InTimeOrder(node.rotation) || !InTimeOrder(node.scale) ||
                !InTimeOrder(node.color) || !InTimeOrder(node.active) || !InTimeOrder(node.attachment)) {
                sink.Fail("nodes", "the keys of \"" + node.path + "\" must be in time order");
            }
        }
    });
}

}  // namespace engine
