#pragma once

#include <vector>

#include "engine/math/math.h"
#include "engine/scene/script.h"
#include "engine/ui/layout.h"
#include "engine/ui/text.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace engine::ui {

// A node's own say in the layout group it is in: left out of it altogether, or sizes that override what its
// content asks for (a negative value leaves that one to the content).
class LayoutElement final : public Script {
public:
    bool ignoreLayout() const { return ignoreLayout_; }
    void SetIgnoreLayout(bool value) { ignoreLayout_ = value; }
    Vec2 minSize() const { return min_; }
    void SetMinSize(Vec2 size) { min_ = size; }
    Vec2 preferredSize() const { return preferred_; }
    void SetPreferredSize(Vec2 size) { preferred_ = size; }
    Vec2 flexibleSize() const { return flexible_; }
    void SetFlexibleSize(Vec2 size) { flexible_ = size; }

    // Overrides what was asked with what is set here.
    void Apply(LayoutSizes& sizes) const;

    static void Describe(TypeBuilder<LayoutElement>& type);

private:
    bool ignoreLayout_ = false;
    Vec2 min_{-1, -1};
    Vec2 preferred_{-1, -1};
    Vec2 flexible_{-1, -1};
};

struct Padding {
    float left = 0, right = 0, top = 0, bottom = 0;
    static void Describe(TypeBuilder<Padding>& type);
};

// The children that a layout group places: active, with a rectangle, and not left out.
std::vector<RectTransform*> LaidOutChildren(const Node& node, UiSystem& ui);

// Places its children in a row (horizontal) or a column (vertical), from the top-left inside its padding with
// spacing between them. It may size them too: from what they ask for, with the space left over shared by their
// flexible shares, or stretched to fill when forced to expand. Its own wished size is that of its children.
class LinearLayoutGroup : public Script, public LayoutArranger, public LayoutSource {
public:
    Padding padding() const { return padding_; }
    void SetPadding(Padding padding) { padding_ = padding; }
    float spacing() const { return spacing_; }
    void SetSpacing(float spacing) { spacing_ = spacing; }
    TextAnchor childAlignment() const { return alignment_; }
    void SetChildAlignment(TextAnchor alignment) { alignment_ = alignment; }
    void SetChildControlSize(bool width, bool height) {
        controlWidth_ = width;
        controlHeight_ = height;
    }
    void SetChildForceExpand(bool width, bool height) {
        expandWidth_ = width;
        expandHeight_ = height;
    }
    bool vertical() const { return vertical_; }

    void ArrangeChildren(RectTransform& rect, UiSystem& ui) override;
    void AddLayoutSizes(LayoutSizes& sizes, const RectTransform& rect, UiSystem& ui) const override;

    static void Describe(TypeBuilder<LinearLayoutGroup>& type);

protected:
    explicit LinearLayoutGroup(bool vertical) : vertical_(vertical) {}

private:
    bool vertical_;
    Padding padding_;
    float spacing_ = 0;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
    bool controlWidth_ = false, controlHeight_ = false;
    bool expandWidth_ = true, expandHeight_ = true;
};

class HorizontalLayoutGroup final : public LinearLayoutGroup {
public:
    HorizontalLayoutGroup() : LinearLayoutGroup(false) {}
    static void Describe(TypeBuilder<HorizontalLayoutGroup>& type);
};

class VerticalLayoutGroup final : public LinearLayoutGroup {
public:
    VerticalLayoutGroup() : LinearLayoutGroup(true) {}
    static void Describe(TypeBuilder<VerticalLayoutGroup>& type);
};

enum class GridConstraint { Flexible, FixedColumnCount, FixedRowCount };
void Describe(TypeBuilder<GridConstraint>& type);

// Places its children in cells of one size, row by row from the top-left: as many columns as fit, or a fixed number
// of columns or rows.
class GridLayoutGroup final : public Script, public LayoutArranger, public LayoutSource {
public:
    Vec2 cellSize() const { return cellSize_; }
    void SetCellSize(Vec2 size) { cellSize_ = size; }
    Vec2 spacing() const { return spacing_; }
    void SetSpacing(Vec2 spacing) { spacing_ = spacing; }
    Padding padding() const { return padding_; }
    void SetPadding(Padding padding) { padding_ = padding; }
    GridConstraint constraint() const { return constraint_; }
    int constraintCount() const { return constraintCount_; }
    void SetConstraint(GridConstraint constraint, int count) {
        constraint_ = constraint;
        constraintCount_ = count;
    }
    TextAnchor childAlignment() const { return alignment_; }
    void SetChildAlignment(TextAnchor alignment) { alignment_ = alignment; }

    void ArrangeChildren(RectTransform& rect, UiSystem& ui) override;
    void AddLayoutSizes(LayoutSizes& sizes, const RectTransform& rect, UiSystem& ui) const override;

    static void Describe(TypeBuilder<GridLayoutGroup>& type);

private:
    int Columns(float width, int count) const;

    Vec2 cellSize_{100, 100};
    Vec2 spacing_{0, 0};
    Padding padding_;
    GridConstraint constraint_ = GridConstraint::Flexible;
    int constraintCount_ = 2;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
};

enum class FitMode { Unconstrained, MinSize, PreferredSize };
void Describe(TypeBuilder<FitMode>& type);

// Sizes its own node to what its content asks for, on either axis: a label's backing that grows with its words, a
// list's content that grows with its rows.
class ContentSizeFitter final : public Script, public LayoutSelfController {
public:
    FitMode horizontalFit() const { return horizontal_; }
    FitMode verticalFit() const { return vertical_; }
    void SetFit(FitMode horizontal, FitMode vertical) {
        horizontal_ = horizontal;
        vertical_ = vertical;
    }

    bool FitSelf(RectTransform& rect, UiSystem& ui) override;

    static void Describe(TypeBuilder<ContentSizeFitter>& type);

private:
    FitMode horizontal_ = FitMode::Unconstrained;
    FitMode vertical_ = FitMode::Unconstrained;
};

// Puts a child in a cell given from the parent's top-left corner (x right, y down), in the parent's units.
void PlaceInCell(RectTransform& child, Vec2 topLeft, Vec2 size);

}  // namespace engine::ui
