/*
 * Turns the values keyed in clips into node transforms, active flags, shown attachments and
 * picture colours. A frame runs BeginPose, then Apply for each playing clip, then EndPose, and the
 * nodes are written in that last step alone. Between the steps the values wait in Targets, which
 * also hold the setup pose that BeginPose starts from. Bind ties a clip's timelines to Targets
 * once and keeps the result by the clip's address. Colours take a separate path, through a list of
 * pictures gathered when a tint is first needed.
 */
#include "engine/animation/rig.h"

#include <algorithm>

#include <glm/gtc/quaternion.hpp>

#include "engine/animation/animation_clip.h"
#include "engine/base/log.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/node.h"
#include "engine/ui/graphic.h"

namespace engine {

namespace {

// Bits for Target::keyed, so one number holds what clips have keyed on a node: position and colour
// together give 1 + 8 = 9. Bits are added and not removed while the rig lives, so a property goes
// back to its setup value once the clip that keyed it stops.
enum Keyed : unsigned { kPosition = 1, kRotation = 2, kScale = 4, kColor = 8, kActive = 16, kAttachment = 32 };

float AngleAboutZ(Quat rotation) { return glm::degrees(glm::eulerAngles(rotation).z); }

Quat AboutZ(float degrees) { return glm::angleAxis(glm::radians(degrees), Vec3{0, 0, 1}); }

// The depth-first first node of that name at or below `node`.
Node* FindNamed(Node& node, std::string_view name) {
    if (node.name() == name) return &node;
    for (std::size_t i = 0; i < node.childCount(); ++i) {
        if (Node* found = FindNamed(node.child(i), name)) return found;
    }
    return nullptr;
}

// The name of the first child shown, which is what a slot shows in its setup pose.
std::string ShownChild(const Node& slot) {
    // Relies on activeSelf, not on the parents' state, so a slot inside a hidden branch still
    // reports its attachment. With no child shown the result is an empty string, the same value
    // that SetAttachment takes for "show nothing".
    for (std::size_t i = 0; i < slot.childCount(); ++i) {
        if (slot.child(i).activeSelf()) return slot.child(i).name();
    }
    return {};
}

}  // namespace

// Held through unique_ptr because bindings_ and Picture::tint keep raw pointers to it: targets_
// may grow, but a Target must not move or be removed before the rig goes.
struct Rig::Target {
    Handle<Node> node;
    unsigned keyed = 0;
    bool slot = false;
    // The setup pose, taken when a clip or a call first touches the node.
    Vec3 position;
    float rotation = 0;
    Vec3 scale;
    bool active = true;
    std::string attachment;  // what the slot shows when no clip keys it: the setup one, or one that code set
    std::string setupAttachment;
    // Unset until EndPose first writes the slot; an unset optional equals no string, so that first
    // write always goes through the children.
    std::optional<std::string> shown;
    // This frame's pose.
    Vec2 framePosition{0, 0};
    float frameRotation = 0;
    Vec2 frameScale{1, 1};
    Color frameColor;
    bool frameActive = true;
    const std::string* frameAttachment = nullptr;
};

// One of the two handles is set, according to the list the picture was found in; the other stays
// empty.
struct Rig::Picture {
    Handle<SpriteRenderer> sprite;
    Handle<ui::Graphic> graphic;
    Color base;
    const Target* tint = nullptr;  // the nearest colour-keyed node at or above the picture
};

Rig::Rig(Node& root) : root_(&root) {}

// Defined here, where Target and Picture are complete types; the header only declares them, and
// unique_ptr needs the full type to delete it.
Rig::~Rig() = default;

Node* Rig::Find(std::string_view path) const {
    Node* root = root_.get();
    return root ? root->Find(path) : nullptr;
}

Rig::Target& Rig::TargetFor(Node& node) {
    // The same node must give the same Target, or a second one would record an already animated
    // pose as the setup pose. The search is linear, but clips pay for it only when they are bound.
    for (auto& target : targets_) {
        if (target->node.get() == &node) return *target;
    }
    auto target = std::make_unique<Target>();
    target->node = Handle<Node>(&node);
    target->position = node.localPosition();
    target->rotation = AngleAboutZ(node.localRotation());
    target->scale = node.localScale();
    target->active = node.activeSelf();
    targets_.push_back(std::move(target));
    return *targets_.back();
}

Rig::Target* Rig::FindSlot(std::string_view slot) {
    Node* root = root_.get();
    Node* node = root ? FindNamed(*root, slot) : nullptr;
    if (!node) return nullptr;
    // Making the node a Target and marking it hands the choice of shown child to the rig: from now
    // on EndPose handles this slot even if no clip keys it.
    Target& target = TargetFor(*node);
    MarkSlot(target);
    return &target;
}

void Rig::MarkSlot(Target& target) {
    if (target.slot) return;
    target.slot = true;
    // Read from the children before EndPose has switched any of them for this slot, since only
    // marked slots are switched there. The early return above keeps a later call from taking an
    // animated child for the setup one.
    target.setupAttachment = ShownChild(*target.node);
    target.attachment = target.setupAttachment;
}

const std::vector<Rig::Target*>& Rig::Bind(const AnimationClip& clip) {
    // Keyed by address, so a clip must stay where it is, with the same node timelines, for as long
    // as the rig may play it.
    if (auto found = bindings_.find(&clip); found != bindings_.end()) return found->second;
    std::vector<Target*> bound;
    bool newColors = false;
    for (const NodeTimeline& timeline : clip.nodes) {
        Node* node = Find(timeline.path);
        if (!node) {
            log::Warning("Animation", "clip \"" + clip.name + "\" keys \"" + timeline.path + "\", which the rig lacks");
            // The null keeps this list parallel to clip.nodes, which Apply walks with one index.
            // As the binding is cached, the warning comes once per clip and rig, not once a frame.
            bound.push_back(nullptr);
            continue;
        }
        Target& target = TargetFor(*node);
        if (!timeline.attachment.empty()) MarkSlot(target);
        const unsigned before = target.keyed;
        if (!timeline.position.empty()) target.keyed |= kPosition;
        if (!timeline.rotation.empty()) target.keyed |= kRotation;
        if (!timeline.scale.empty()) target.keyed |= kScale;
        if (!timeline.color.empty()) target.keyed |= kColor;
        if (!timeline.active.empty()) target.keyed |= kActive;
        if (!timeline.attachment.empty()) target.keyed |= kAttachment;
        // True only when this clip is the first to key colour on some node. Pictures below that
        // node may then need another tint, so the gathered list is marked stale.
        newColors |= (target.keyed & kColor) && !(before & kColor);
        bound.push_back(&target);
    }
    if (newColors) picturesGathered_ = false;
    return bindings_.emplace(&clip, std::move(bound)).first->second;
}

void Rig::BeginPose() {
    for (auto& target : targets_) {
        target->framePosition = {target->position.x, target->position.y};
        target->frameRotation = target->rotation;
        target->frameScale = {target->scale.x, target->scale.y};
        // The default colour is the neutral factor here: EndPose also uses it for pictures without
        // a tint.
        target->frameColor = Color{};
        target->frameActive = target->active;
        target->frameAttachment = nullptr;
    }
}

void Rig::Apply(const AnimationClip& clip, float time) {
    // Binding may add Targets after BeginPose has run. Their frame values are then plain defaults,
    // which does no harm: the only properties marked as keyed on them are those this clip samples
    // just below.
    const std::vector<Target*>& bound = Bind(clip);
    for (std::size_t i = 0; i < bound.size(); ++i) {
        Target* target = bound[i];
        if (!target) continue;
        const NodeTimeline& timeline = clip.nodes[i];
        if (!timeline.position.empty()) target->framePosition = Sample(timeline.position, time);
        if (!timeline.rotation.empty()) target->frameRotation = Sample(timeline.rotation, time);
        if (!timeline.scale.empty()) target->frameScale = Sample(timeline.scale, time);
        if (!timeline.color.empty()) target->frameColor = Sample(timeline.color, time);
        if (!timeline.active.empty()) target->frameActive = Sample(timeline.active, time);
        // Keeps a pointer to the sampled name instead of a copy, so the name must stay alive until
        // EndPose reads it.
        if (!timeline.attachment.empty()) target->frameAttachment = &Sample(timeline.attachment, time);
    }
}

void Rig::EndPose() {
    for (auto& target : targets_) {
        Node* node = target->node.get();
        if (!node) continue;
        if (target->keyed & kPosition) {
            // Clips key x and y only; z comes from the setup pose, and the same goes for scale.
            node->SetLocalPosition({target->framePosition.x, target->framePosition.y, target->position.z});
        }
        if (target->keyed & kRotation) node->SetLocalRotation(AboutZ(target->frameRotation));
        if (target->keyed & kScale) node->SetLocalScale({target->frameScale.x, target->frameScale.y, target->scale.z});
        if ((target->keyed & kActive) && node->activeSelf() != target->frameActive)
            node->SetActive(target->frameActive);
        if (!target->slot) continue;
        // A clip's key wins over the attachment chosen by code, which returns by itself once no
        // clip keys the slot.
        const std::string& wanted = target->frameAttachment ? *target->frameAttachment : target->attachment;
        if (target->shown == wanted) continue;
        for (std::size_t i = 0; i < node->childCount(); ++i) {
            Node& child = node->child(i);
            // A name that matches no child hides them all, just as "" does.
            const bool show = !wanted.empty() && child.name() == wanted;
            if (child.activeSelf() != show) child.SetActive(show);
        }
        target->shown = wanted;
    }
    const bool tinted = color_ != Color{} || std::any_of(targets_.begin(), targets_.end(), [](const auto& target) {
                            return (target->keyed & kColor) != 0;
                        });
    // Once gathered, the pictures are written even when nothing tints them any more, so that they
    // get their base colours back.
    if (!tinted && !picturesGathered_) return;
    if (!picturesGathered_) GatherPictures();
    for (const Picture& picture : pictures_) {
        // With a base red of 0.8, a keyed red of 0.5 and a rig red of 0.5, the picture gets 0.2.
        const Color color = picture.base * (picture.tint ? picture.tint->frameColor : Color{}) * color_;
        if (auto* sprite = picture.sprite.get()) sprite->SetColor(color);
        if (auto* graphic = picture.graphic.get()) graphic->SetColor(color);
    }
}

void Rig::GatherPictures() {
    Node* root = root_.get();
    if (!root) return;
    // The base colours are those the pictures had when first gathered; a later gathering keeps them.
    std::vector<Picture> previous = std::move(pictures_);
    pictures_.clear();
    // Without the old base, a second gathering would take a tinted colour as the base: a picture
    // of 1 shown at 0.5 would be stored as 0.5 and then drawn at 0.25.
    auto baseOf = [&](const void* script, Color current) {
        for (const Picture& old : previous) {
            if (old.sprite.get() == script || old.graphic.get() == script) return old.base;
        }
        return current;
    };
    // Climbs from the picture's node to the root and stops at the first colour-keyed node, so
    // keyed colours on nested nodes do not multiply.
    auto tintOf = [&](const Node& node) -> const Target* {
        for (const Node* up = &node; up; up = up == root ? nullptr : up->parent()) {
            for (const auto& target : targets_) {
                if (target->node.get() == up && (target->keyed & kColor)) return target.get();
            }
        }
        return nullptr;
    };
    for (SpriteRenderer* sprite : root->GetScriptsInChildren<SpriteRenderer>(/*includeInactive=*/true)) {
        pictures_.push_back(
            {Handle<SpriteRenderer>(sprite), {}, baseOf(sprite, sprite->color()), tintOf(sprite->node())});
    }
    for (ui::Graphic* graphic : root->GetScriptsInChildren<ui::Graphic>(/*includeInactive=*/true)) {
        pictures_.push_back(
            {{}, Handle<ui::Graphic>(graphic), baseOf(graphic, graphic->color()), tintOf(graphic->node())});
    }
    picturesGathered_ = true;
}

void Rig::SetColor(Color color) { color_ = color; }

bool Rig::SetAttachment(std::string_view slot, std::string_view attachment) {
    Target* target = FindSlot(slot);
    if (!target) return false;
    // Only recorded here; the children change at the next EndPose.
    target->attachment = std::string(attachment);
    return true;
}

bool Rig::SetSlotToSetupPose(std::string_view slot) {
    Target* target = FindSlot(slot);
    if (!target) return false;
    target->attachment = target->setupAttachment;
    return true;
}

std::optional<std::string> Rig::attachment(std::string_view slot) const {
    Node* root = root_.get();
    Node* node = root ? FindNamed(*root, slot) : nullptr;
    if (!node) return std::nullopt;
    // Reads the nodes themselves, so a name just given to SetAttachment does not appear before the
    // next EndPose.
    return ShownChild(*node);
}

}  // namespace engine
