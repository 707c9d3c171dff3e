/*
 * Measures how much room a group of interface nodes wants, then places its children in a row, a
 * column or a grid. The work comes in two passes: AddLayoutSizes raises the group's wishes, and
 * ArrangeChildren later divides the rectangle the group was given. Both take their children from
 * LaidOutChildren, so measuring and placing agree on who counts. Positions are worked out from the
 * group's top-left corner with y growing downwards, and PlaceInCell alone turns them into anchored
 * positions. The groups keep no results between passes; what carries over is held by the
 * rectangles themselves. ContentSizeFitter instead resizes its own node to that node's wishes.
 */
#include "engine/ui/layout_group.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/node.h"
#include "engine/types/type_builder.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

namespace engine::ui {

namespace {

float Axis(Vec2 value, bool vertical) { return vertical ? value.y : value.x; }

// Where along free space a block sits: 0 at the start (left or top), 0.5 in the middle, 1 at the end.
float AlignmentAlong(TextAnchor alignment, bool vertical) {
    // Relies on the anchors being numbered row by row, three to a row: index 5 gives 5 / 3 = 1, so
    // 0.5 down, and 5 % 3 = 2, so 1 across.
    const int index = int(alignment);
    return vertical ? float(index / 3) / 2 : float(index % 3) / 2;
}

// The size a child keeps along the axes that its group leaves to it: what its anchors and size delta give it in the
// group's rectangle. Its last laid-out size will not do, since a child parented to the group since the last layout
// still has the size of wherever it was before (none at all, when it came from outside any canvas).
Vec2 OwnSize(const RectTransform& child, Vec2 groupSize) {
    // With anchors from 0 to 1 across a group 200 wide and a size delta of -20 the child keeps
    // 180; with both anchors at one point the size delta alone is the size.
    return groupSize * (child.anchorMax() - child.anchorMin()) + child.sizeDelta();
}

}  // namespace

void LayoutElement::Describe(TypeBuilder<LayoutElement>& type) {
    type.Name("LayoutElement").Base<Script>();
    type.Field("ignoreLayout", &LayoutElement::ignoreLayout_)
        .Field("minSize", &LayoutElement::min_)
        .Field("preferredSize", &LayoutElement::preferred_)
        .Field("flexibleSize", &LayoutElement::flexible_);
}

// Overwrites instead of taking the larger value, so an element can also lower a wish already in
// `sizes`. A negative field leaves that wish alone, while 0 counts as a real wish.
void LayoutElement::Apply(LayoutSizes& sizes) const {
    for (int axis = 0; axis < 2; ++axis) {
        if (min_[axis] >= 0) sizes.min[axis] = min_[axis];
        if (preferred_[axis] >= 0) sizes.preferred[axis] = preferred_[axis];
        if (flexible_[axis] >= 0) sizes.flexible[axis] = flexible_[axis];
    }
}

void Padding::Describe(TypeBuilder<Padding>& type) {
    type.Name("Padding")
        .Field("left", &Padding::left)
        .Field("right", &Padding::right)
        .Field("top", &Padding::top)
        .Field("bottom", &Padding::bottom);
}

// Keeps the order of the node's children, which is the order they are placed in. The pointers are
// never null and are not owned; callers use them within one pass and don't store them.
std::vector<RectTransform*> LaidOutChildren(const Node& node, UiSystem& ui) {
    std::vector<RectTransform*> children;
    for (std::size_t i = 0; i < node.childCount(); ++i) {
        Node& child = node.child(i);
        if (!child.activeInHierarchy()) continue;
        const NodeRoles& roles = ui.RolesOf(child);
        RectTransform* rect = roles.rect;
        if (!rect || !rect->isActiveAndEnabled()) continue;
        const LayoutElement* element = roles.element;
        // A disabled element has no say here: its child is laid out even with ignoreLayout set.
        if (element && element->isActiveAndEnabled() && element->ignoreLayout()) continue;
        children.push_back(rect);
    }
    return children;
}

// Takes the cell from the parent's top-left corner, y down, while anchored positions count y up,
// hence the minus signs. A cell at (10, 20) of size (100, 40) with a centred pivot puts the pivot
// at (60, -40). Because the anchors end up at one point, OwnSize returns this same size on the
// next pass, so a size the group doesn't control holds steady.
void PlaceInCell(RectTransform& child, Vec2 topLeft, Vec2 size) {
    child.SetAnchors({0, 1}, {0, 1});
    child.SetSizeDelta(size);
    const Vec2 pivot = child.pivot();
    child.SetAnchoredPosition({topLeft.x + pivot.x * size.x, -topLeft.y - (1 - pivot.y) * size.y});
}

void LinearLayoutGroup::Describe(TypeBuilder<LinearLayoutGroup>& type) {
    type.Name("LinearLayoutGroup").Base<Script>();
    type.Field("padding", &LinearLayoutGroup::padding_)
        .Field("spacing", &LinearLayoutGroup::spacing_)
        .Field("childAlignment", &LinearLayoutGroup::alignment_)
        .Field("childControlWidth", &LinearLayoutGroup::controlWidth_)
        .Field("childControlHeight", &LinearLayoutGroup::controlHeight_)
        .Field("childForceExpandWidth", &LinearLayoutGroup::expandWidth_)
        .Field("childForceExpandHeight", &LinearLayoutGroup::expandHeight_);
}

void HorizontalLayoutGroup::Describe(TypeBuilder<HorizontalLayoutGroup>& type) {
    type.Name("HorizontalLayoutGroup").Base<LinearLayoutGroup>();
}

void VerticalLayoutGroup::Describe(TypeBuilder<VerticalLayoutGroup>& type) {
    type.Name("VerticalLayoutGroup").Base<LinearLayoutGroup>();
}

// Along the main axis the children's wishes add up; across it the largest one counts.
void LinearLayoutGroup::AddLayoutSizes(LayoutSizes& sizes, const RectTransform& rect, UiSystem& ui) const {
    const std::vector<RectTransform*> children = LaidOutChildren(node(), ui);
    LayoutSizes own;
    const bool control[2] = {controlWidth_, controlHeight_};
    const int main = vertical_ ? 1 : 0, cross = 1 - main;
    for (RectTransform* child : children) {
        LayoutSizes wished = ui.SizesOf(child->node());
        for (int axis = 0; axis < 2; ++axis) {
            // An axis the group doesn't control can't be squeezed, so the least and the preferred
            // size are both the child's own.
            if (!control[axis]) wished.min[axis] = wished.preferred[axis] = OwnSize(*child, rect.size())[axis];
        }
        own.min[main] += wished.min[main];
        own.preferred[main] += wished.preferred[main];
        own.min[cross] = std::max(own.min[cross], wished.min[cross]);
        own.preferred[cross] = std::max(own.preferred[cross], wished.preferred[cross]);
        own.flexible[main] += wished.flexible[main];
        own.flexible[cross] = std::max(own.flexible[cross], wished.flexible[cross]);
    }
    // Three children 10 apart need 20. The empty case is split off because size() is unsigned and
    // 0 - 1 would wrap to a huge number.
    const float gaps = children.empty() ? 0 : spacing_ * float(children.size() - 1);
    const Vec2 pad{padding_.left + padding_.right, padding_.top + padding_.bottom};
    own.min[main] += gaps;
    own.preferred[main] += gaps;
    own.min += pad;
    own.preferred += pad;
    // Only ever raises what is there, so wishes already in `sizes` survive when they are larger.
    sizes.min = glm::max(sizes.min, own.min);
    sizes.preferred = glm::max(sizes.preferred, own.preferred);
    sizes.flexible = glm::max(sizes.flexible, own.flexible);
}

void LinearLayoutGroup::ArrangeChildren(RectTransform& rect, UiSystem& ui) {
    const std::vector<RectTransform*> children = LaidOutChildren(node(), ui);
    if (children.empty()) return;
    const int main = vertical_ ? 1 : 0, cross = 1 - main;
    const bool control[2] = {controlWidth_, controlHeight_};
    const bool expand[2] = {expandWidth_, expandHeight_};
    const Vec2 size = rect.size();
    const Vec2 inner{size.x - padding_.left - padding_.right, size.y - padding_.top - padding_.bottom};
    const Vec2 start{padding_.left, padding_.top};

    std::vector<LayoutSizes> wished;
    wished.reserve(children.size());
    float minTotal = 0, preferredTotal = 0, flexibleTotal = 0;
    for (RectTransform* child : children) {
        LayoutSizes each = ui.SizesOf(child->node());
        for (int axis = 0; axis < 2; ++axis) {
            // Must match the same rule in AddLayoutSizes, or the group would ask for one size and
            // hand out another.
            if (!control[axis]) each.min[axis] = each.preferred[axis] = OwnSize(*child, size)[axis];
            // Forced expansion guarantees a share of at least 1; a child that asked for more keeps
            // its larger share.
            if (expand[axis]) each.flexible[axis] = std::max(each.flexible[axis], 1.0f);
        }
        minTotal += each.min[main];
        preferredTotal += each.preferred[main];
        flexibleTotal += each.flexible[main];
        wished.push_back(each);
    }
    const float gaps = spacing_ * float(children.size() - 1);
    const float available = inner[main] - gaps;

    // Sizes along the row: preferred, shrunk towards the least sizes when short of room, grown by flexible shares
    // when there is room to spare.
    std::vector<float> lengths(children.size());
    float used = 0;
    for (std::size_t i = 0; i < children.size(); ++i) {
        float length = wished[i].preferred[main];
        if (control[main]) {
            // Two children of least 50 and preferred 100 with 150 available give t = (150 - 100) /
            // (200 - 100) = 0.5, so 75 each. The clamp stops at the least sizes, and the children
            // then run past the room. The second test keeps the divisor above zero when nothing
            // can shrink.
            if (available < preferredTotal && preferredTotal > minTotal) {
                const float t = std::clamp((available - minTotal) / (preferredTotal - minTotal), 0.0f, 1.0f);
                length = wished[i].min[main] + (wished[i].preferred[main] - wished[i].min[main]) * t;
            } else if (available > preferredTotal && flexibleTotal > 0) {
                // With 100 to spare and shares of 1 and 3, the children grow by 25 and 75.
                length += (available - preferredTotal) * wished[i].flexible[main] / flexibleTotal;
            }
        }
        lengths[i] = length;
        used += length;
    }
    // Children whose size is their own are spread over the room when forced to expand, else the row is aligned.
    float slack = 0;
    float offset = 0;
    // Nothing is left over when flexible shares have filled the row. A row longer than its room
    // gets no offset and starts at the padding, whatever the alignment.
    if (available > used) {
        if (!control[main] && expand[main])
            slack = (available - used) / float(children.size());
        else
            offset = (available - used) * AlignmentAlong(alignment_, vertical_);
    }
    float along = Axis(start, vertical_) + offset;
    for (std::size_t i = 0; i < children.size(); ++i) {
        RectTransform& child = *children[i];
        float crossLength = wished[i].preferred[cross];
        // A controlled child fills the inner width or height if it is expanded or flexible,
        // otherwise it keeps its preferred size up to that limit. The least size is applied last
        // and wins, even if the child then sticks out.
        if (control[cross]) {
            crossLength =
                expand[cross] || wished[i].flexible[cross] > 0 ? inner[cross] : std::min(crossLength, inner[cross]);
            crossLength = std::max(crossLength, wished[i].min[cross]);
        }
        // For a child larger than the room the difference is negative, so a centred one overhangs
        // both sides equally.
        const float crossAt = start[cross] + (inner[cross] - crossLength) * AlignmentAlong(alignment_, !vertical_);
        // Each child is aligned inside its own share of the slack: with 50 apiece and middle
        // alignment it sits 25 in.
        const float mainAt = along + slack * AlignmentAlong(alignment_, vertical_);
        Vec2 topLeft, cell;
        topLeft[main] = mainAt;
        topLeft[cross] = crossAt;
        cell[main] = lengths[i];
        cell[cross] = crossLength;
        PlaceInCell(child, topLeft, cell);
        along += lengths[i] + slack + spacing_;
    }
}

void Describe(TypeBuilder<GridConstraint>& type) {
    type.Name("GridConstraint")
        .Value("Flexible", GridConstraint::Flexible)
        .Value("FixedColumnCount", GridConstraint::FixedColumnCount)
        .Value("FixedRowCount", GridConstraint::FixedRowCount);
}

void GridLayoutGroup::Describe(TypeBuilder<GridLayoutGroup>& type) {
    type.Name("GridLayoutGroup").Base<Script>();
    type.Field("cellSize", &GridLayoutGroup::cellSize_)
        .Field("spacing", &GridLayoutGroup::spacing_)
        .Field("padding", &GridLayoutGroup::padding_)
        .Field("constraint", &GridLayoutGroup::constraint_)
        .Field("constraintCount", &GridLayoutGroup::constraintCount_)
        .Field("childAlignment", &GridLayoutGroup::alignment_);
}

// Never returns less than 1, so callers can divide by it; a constraint count below 1 is read as 1.
int GridLayoutGroup::Columns(float width, int count) const {
    const int fixed = std::max(1, constraintCount_);
    if (constraint_ == GridConstraint::FixedColumnCount) return fixed;
    // Rounds up: 7 children in 3 rows need (7 + 2) / 3 = 3 columns.
    if (constraint_ == GridConstraint::FixedRowCount) return std::max(1, (count + fixed - 1) / fixed);
    const float inner = width - padding_.left - padding_.right;
    // n columns take n cells and n - 1 gaps, so adding one gap to the width makes it a plain
    // division: 320 wide with cells of 100 and gaps of 10 gives 330 / 110 = 3. The small addition
    // keeps an exact fit from losing a column to float rounding.
    return std::max(1, int(std::floor((inner + spacing_.x + 0.001f) / (cellSize_.x + spacing_.x))));
}

void GridLayoutGroup::AddLayoutSizes(LayoutSizes& sizes, const RectTransform& rect, UiSystem& ui) const {
    const int count = int(LaidOutChildren(node(), ui).size());
    int columns = Columns(rect.size().x, count);
    // A flexible grid prefers a width close to square, whatever its present one: 10 children ask
    // for 4 columns.
    if (constraint_ == GridConstraint::Flexible) columns = std::max(1, int(std::ceil(std::sqrt(float(count)))));
    const int rows = count == 0 ? 0 : (count + columns - 1) / columns;
    const Vec2 wished{
        padding_.left + padding_.right + float(columns) * cellSize_.x + float(columns - 1) * spacing_.x,
        padding_.top + padding_.bottom + float(rows) * cellSize_.y + float(std::max(rows - 1, 0)) * spacing_.y};
    // Laid out at its present width, a flexible grid is as tall as its rows come out there.
    const int fitting = Columns(rect.size().x, count);
    const int fittingRows = count == 0 ? 0 : (count + fitting - 1) / fitting;
    const float height = padding_.top + padding_.bottom + float(fittingRows) * cellSize_.y +
                         float(std::max(fittingRows - 1, 0)) * spacing_.y;
    sizes.preferred =
        glm::max(sizes.preferred, Vec2{wished.x, constraint_ == GridConstraint::Flexible ? height : wished.y});
    // The least width is a single column; the least height and the flexible shares pass through
    // unchanged.
    sizes.min = glm::max(sizes.min, Vec2{padding_.left + padding_.right + cellSize_.x, sizes.min.y});
}

void GridLayoutGroup::ArrangeChildren(RectTransform& rect, UiSystem& ui) {
    const std::vector<RectTransform*> children = LaidOutChildren(node(), ui);
    if (children.empty()) return;
    const int count = int(children.size());
    // Capped at the number of children so that the block has no empty columns: 2 children where 5
    // would fit are aligned as a block of 2.
    const int columns = std::min(Columns(rect.size().x, count), count);
    const int rows = (count + columns - 1) / columns;
    const Vec2 block{float(columns) * cellSize_.x + float(columns - 1) * spacing_.x,
                     float(rows) * cellSize_.y + float(rows - 1) * spacing_.y};
    const Vec2 inner{rect.size().x - padding_.left - padding_.right, rect.size().y - padding_.top - padding_.bottom};
    // The block is aligned as a whole, so a last row that isn't full still starts at the block's
    // left edge.
    const Vec2 origin{padding_.left + (inner.x - block.x) * AlignmentAlong(alignment_, false),
                      padding_.top + (inner.y - block.y) * AlignmentAlong(alignment_, true)};
    for (int i = 0; i < count; ++i) {
        const int column = i % columns, row = i / columns;
        PlaceInCell(*children[std::size_t(i)],
                    origin + Vec2{float(column) * (cellSize_.x + spacing_.x), float(row) * (cellSize_.y + spacing_.y)},
                    cellSize_);
    }
}

void Describe(TypeBuilder<FitMode>& type) {
    type.Name("FitMode")
        .Value("Unconstrained", FitMode::Unconstrained)
        .Value("MinSize", FitMode::MinSize)
        .Value("PreferredSize", FitMode::PreferredSize);
}

void ContentSizeFitter::Describe(TypeBuilder<ContentSizeFitter>& type) {
    type.Name("ContentSizeFitter").Base<Script>();
    type.Field("horizontalFit", &ContentSizeFitter::horizontal_).Field("verticalFit", &ContentSizeFitter::vertical_);
}

// Sets only the size delta and leaves the anchors alone, so the delta must make up the difference
// between the wanted size and what the anchors give. At 300 wide with a delta of 100 the anchors
// give 200; a wanted 250 makes the delta 50.
bool ContentSizeFitter::FitSelf(RectTransform& rect, UiSystem& ui) {
    if (horizontal_ == FitMode::Unconstrained && vertical_ == FitMode::Unconstrained) return false;
    const LayoutSizes sizes = ui.SizesOf(node());
    const FitMode modes[2] = {horizontal_, vertical_};
    Vec2 delta = rect.sizeDelta();
    const Vec2 span = rect.size() - rect.sizeDelta();  // what the anchors give
    for (int axis = 0; axis < 2; ++axis) {
        if (modes[axis] == FitMode::Unconstrained) continue;
        const float wanted = modes[axis] == FitMode::MinSize ? sizes.min[axis] : sizes.preferred[axis];
        delta[axis] = wanted - span[axis];
    }
    // An unchanged delta is reported as no change, and the rectangle isn't touched.
    if (delta == rect.sizeDelta()) return false;
    rect.SetSizeDelta(delta);
    return true;
}

}  // namespace engine::ui
