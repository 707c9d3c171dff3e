#pragma once

#include "engine/math/math.h"
#include "engine/tween/tween.h"

namespace engine {
class Node;
class TweenRunner;
}  // namespace engine

namespace engine::ui {

class CanvasGroup;
class Graphic;
class RectTransform;

// The interface's own tweens: fading pictures, texts and panels, tinting them, moving and resizing rectangles and
// scaling nodes. Each is bound to what it moves, so it stops when that dies. Fades and tints take the control as
// their target; moves, resizes and scales take its node, like every tween of a node's transform, so that stopping the
// node's tweens stops them too.
TweenHandle Fade(TweenRunner& tweens, Graphic& graphic, float alpha, float duration);
TweenHandle Fade(TweenRunner& tweens, CanvasGroup& group, float alpha, float duration);
TweenHandle Tint(TweenRunner& tweens, Graphic& graphic, Color color, float duration);
TweenHandle MoveAnchored(TweenRunner& tweens, RectTransform& rect, Vec2 position, float duration);
TweenHandle MoveAnchorMin(TweenRunner& tweens, RectTransform& rect, Vec2 anchor, float duration);
TweenHandle MoveAnchorMax(TweenRunner& tweens, RectTransform& rect, Vec2 anchor, float duration);
TweenHandle Resize(TweenRunner& tweens, RectTransform& rect, Vec2 sizeDelta, float duration);
// To the same scale on every axis.
TweenHandle Scale(TweenRunner& tweens, Node& node, float scale, float duration);

}  // namespace engine::ui
