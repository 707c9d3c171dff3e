#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/base/handle.h"
#include "engine/math/math.h"

namespace engine {

class Node;
class SpriteRenderer;
struct AnimationClip;
namespace ui {
class Graphic;
}

// The nodes that cut-out animation moves, under one root: a skeleton's rig, or the tree of a simple animated object.
// It remembers the setup pose of every property a clip keys, so that each frame's pose starts from it and what no
// clip keys stays as the scene left it. A slot is a node whose children are the pictures it can show; the rig shows
// one of them, by name. The pictures' colours are their own times the keyed colour above them times the rig's colour.
class Rig {
public:
    explicit Rig(Node& root);
    ~Rig();
    Rig(const Rig&) = delete;
    Rig& operator=(const Rig&) = delete;

    Node& root() const { return *root_; }
    // The node at a path of child names below the root ("body/lid"); the root for ""; nullptr if there is none.
    Node* Find(std::string_view path) const;

    // A frame's pose: begin (every keyed property back at its setup value), apply clips in order (a later one wins
    // where both key the same property), end (the pose written to the nodes).
    void BeginPose();
    void Apply(const AnimationClip& clip, float time);
    void EndPose();

    Color color() const { return color_; }
    void SetColor(Color color);

    // Shows the attachment of that name in the slot named `slot` (a node anywhere in the rig), or none for "", until
    // changed again; a clip that keys the slot's attachment overrides it while it plays. False without such a slot.
    bool SetAttachment(std::string_view slot, std::string_view attachment);
    // Back to the attachment the slot showed when the rig was made.
    bool SetSlotToSetupPose(std::string_view slot);
    // The attachment the slot shows now, or nothing when there is no such slot.
    std::optional<std::string> attachment(std::string_view slot) const;

private:
    struct Target;
    struct Picture;

    Target& TargetFor(Node& node);
    Target* FindSlot(std::string_view slot);
    static void MarkSlot(Target& target);
    const std::vector<Target*>& Bind(const AnimationClip& clip);
    void GatherPictures();

    Handle<Node> root_;
    std::vector<std::unique_ptr<Target>> targets_;
    std::unordered_map<const AnimationClip*, std::vector<Target*>> bindings_;
    std::vector<Picture> pictures_;
    bool picturesGathered_ = false;
    Color color_;
};

}  // namespace engine
