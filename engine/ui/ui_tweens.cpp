/*
 * Builds each interface tween from the same parts: an owner, a getter that reads the current
 * value, a setter that writes the next one, a goal and a duration. The getter and setter hold
 * plain references to the object, so the tween must not outlive it, which is what passing Owner is
 * for. The returned handle already carries its target.
 */
#include "engine/ui/ui_tweens.h"

#include "engine/scene/node.h"
#include "engine/tween/tween_runner.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace engine::ui {

TweenHandle Fade(TweenRunner& tweens, Graphic& graphic, float alpha, float duration) {
    return tweens
        .To<float>(
            Owner(graphic), [&graphic] { return graphic.alpha(); }, [&graphic](float a) { graphic.SetAlpha(a); }, alpha,
            duration)
        .SetTarget(&graphic);
}

// The target is the group itself, so stopping tweens by a graphic or by the node does not match
// this one.
TweenHandle Fade(TweenRunner& tweens, CanvasGroup& group, float alpha, float duration) {
    return tweens
        .To<float>(
            Owner(group), [&group] { return group.alpha(); }, [&group](float a) { group.SetAlpha(a); }, alpha, duration)
        .SetTarget(&group);
}

// Shares its target with the graphic's Fade, so stopping by that graphic reaches both.
TweenHandle Tint(TweenRunner& tweens, Graphic& graphic, Color color, float duration) {
    return tweens
        .To<Color>(
            Owner(graphic), [&graphic] { return graphic.color(); }, [&graphic](Color c) { graphic.SetColor(c); }, color,
            duration)
        .SetTarget(&graphic);
}

// Owner and target differ here: the rectangle bounds the tween's life, while its node is the key
// for stopping it.
TweenHandle MoveAnchored(TweenRunner& tweens, RectTransform& rect, Vec2 position, float duration) {
    return tweens
        .To<Vec2>(
            Owner(rect), [&rect] { return rect.anchoredPosition(); },
            [&rect](Vec2 at) { rect.SetAnchoredPosition(at); }, position, duration)
        .SetTarget(&rect.node());
}

// Writes only the minimum anchor; moving both anchors together takes a MoveAnchorMax as well, with
// the same duration.
TweenHandle MoveAnchorMin(TweenRunner& tweens, RectTransform& rect, Vec2 anchor, float duration) {
    return tweens
        .To<Vec2>(
            Owner(rect), [&rect] { return rect.anchorMin(); }, [&rect](Vec2 at) { rect.SetAnchorMin(at); }, anchor,
            duration)
        .SetTarget(&rect.node());
}

TweenHandle MoveAnchorMax(TweenRunner& tweens, RectTransform& rect, Vec2 anchor, float duration) {
    return tweens
        .To<Vec2>(
            Owner(rect), [&rect] { return rect.anchorMax(); }, [&rect](Vec2 at) { rect.SetAnchorMax(at); }, anchor,
            duration)
        .SetTarget(&rect.node());
}

// The goal is a sizeDelta, handed to SetSizeDelta unchanged.
TweenHandle Resize(TweenRunner& tweens, RectTransform& rect, Vec2 sizeDelta, float duration) {
    return tweens
        .To<Vec2>(
            Owner(rect), [&rect] { return rect.sizeDelta(); }, [&rect](Vec2 size) { rect.SetSizeDelta(size); },
            sizeDelta, duration)
        .SetTarget(&rect.node());
}

// The getter reads all three axes, so an uneven scale such as (1, 2, 1) with a goal of 3 ends at
// (3, 3, 3).
TweenHandle Scale(TweenRunner& tweens, Node& node, float scale, float duration) {
    return tweens
        .To<Vec3>(
            Owner(node), [&node] { return node.localScale(); }, [&node](Vec3 at) { node.SetLocalScale(at); },
            Vec3{scale, scale, scale}, duration)
        .SetTarget(&node);
}

}  // namespace engine::ui
