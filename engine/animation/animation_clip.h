#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/math/math.h"

namespace engine {

template <class T>
class TypeBuilder;

// How a keyed value travels from one key to the next: straight, holding until the next key, or easing in and out.
enum class KeyBlend { Linear, Stepped, Smooth };
void Describe(TypeBuilder<KeyBlend>& type);

struct FloatKey {
    float time = 0;
    float value = 0;
    KeyBlend blend = KeyBlend::Linear;

    static void Describe(TypeBuilder<FloatKey>& type);
};

struct Vec2Key {
    float time = 0;
    Vec2 value{0, 0};
    KeyBlend blend = KeyBlend::Linear;

    static void Describe(TypeBuilder<Vec2Key>& type);
};

struct ColorKey {
    float time = 0;
    Color value;
    KeyBlend blend = KeyBlend::Linear;

    static void Describe(TypeBuilder<ColorKey>& type);
};

// A switch that holds from its key to the next: a node shown or hidden.
struct SwitchKey {
    float time = 0;
    bool value = true;

    static void Describe(TypeBuilder<SwitchKey>& type);
};

// The picture a slot shows from this key to the next, by the name of one of the slot's children; "" shows none.
struct AttachmentKey {
    float time = 0;
    std::string name;

    static void Describe(TypeBuilder<AttachmentKey>& type);
};

// The keyed poses of one node of a rig over a clip. A property without keys is left as it is.
struct NodeTimeline {
    // From the rig's root, by child names ("body/lid"); "" is the root itself.
    std::string path;
    std::vector<Vec2Key> position;   // local x and y; depth is left alone
    std::vector<FloatKey> rotation;  // degrees about z
    std::vector<Vec2Key> scale;      // local x and y
    std::vector<ColorKey> color;     // multiplies the pictures on the node and below it
    std::vector<SwitchKey> active;
    std::vector<AttachmentKey> attachment;

    static void Describe(TypeBuilder<NodeTimeline>& type);
};

// A moment of a clip that game code waits for: a driver leaving his seat, a lid flying open.
struct AnimationEvent {
    float time = 0;
    std::string name;
    int intValue = 0;
    float floatValue = 0;
    std::string stringValue;

    static void Describe(TypeBuilder<AnimationEvent>& type);
};

// A named piece of cut-out animation: the poses of a rig's nodes keyed over time, and its events. Clips are content;
// a driver's, a chest's or a flag's live in their skeleton's file.
struct AnimationClip {
    std::string name;
    // Seconds of one pass; when 0 (unset), the time of its last key or event.
    float duration = 0;
    std::vector<NodeTimeline> nodes;
    std::vector<AnimationEvent> events;  // by time

    // The length of one pass.
    float length() const;

    static void Describe(TypeBuilder<AnimationClip>& type);
};

// The value of a keyed track at a time: the first key's before it, the last key's after it. The keys are in time
// order; an empty list has no value, so callers check first.
float Sample(const std::vector<FloatKey>& keys, float time);
Vec2 Sample(const std::vector<Vec2Key>& keys, float time);
Color Sample(const std::vector<ColorKey>& keys, float time);
bool Sample(const std::vector<SwitchKey>& keys, float time);
const std::string& Sample(const std::vector<AttachmentKey>& keys, float time);

}  // namespace engine
