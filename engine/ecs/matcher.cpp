/*
 * Builds matchers from component indices and tests entities against them. The static builders
 * start a new matcher, while the const ones extend a copy and leave the original as it was. Each
 * ends with Update, which puts the index sets into the sorted form without duplicates that
 * equality and Hash depend on.
 */
#include "engine/ecs/matcher.h"

#include <algorithm>

#include "engine/ecs/entity.h"

namespace engine::ecs {

namespace {

void Merge(std::vector<int>& into, std::initializer_list<int> indices) {
    into.insert(into.end(), indices.begin(), indices.end());
}

// Takes every index a matcher names, whichever of its three sets holds it, so the difference
// between all, any and none is not carried over.
void Merge(std::vector<int>& into, std::initializer_list<Matcher> matchers) {
    for (const Matcher& matcher : matchers) {
        auto indices = matcher.indices();
        into.insert(into.end(), indices.begin(), indices.end());
    }
}

// Sorting comes first because std::unique drops only neighbouring equals: 3, 1, 3 becomes 1, 3, 3
// and then 1, 3.
void SortUnique(std::vector<int>& indices) {
    std::sort(indices.begin(), indices.end());
    indices.erase(std::unique(indices.begin(), indices.end()), indices.end());
}

}  // namespace

Matcher Matcher::AllOf(std::initializer_list<int> indices) {
    Matcher matcher;
    Merge(matcher.allOf_, indices);
    matcher.Update();
    return matcher;
}

Matcher Matcher::AllOf(std::initializer_list<Matcher> matchers) {
    Matcher matcher;
    Merge(matcher.allOf_, matchers);
    // The first matcher's names serve the whole result; an empty list has no first element to
    // read. The span does not own the names, so they must outlive the matcher.
    if (matchers.size() != 0) matcher.names_ = matchers.begin()->names_;
    matcher.Update();
    return matcher;
}

Matcher Matcher::AnyOf(std::initializer_list<int> indices) {
    Matcher matcher;
    Merge(matcher.anyOf_, indices);
    matcher.Update();
    return matcher;
}

Matcher Matcher::AnyOf(std::initializer_list<Matcher> matchers) {
    Matcher matcher;
    Merge(matcher.anyOf_, matchers);
    if (matchers.size() != 0) matcher.names_ = matchers.begin()->names_;
    matcher.Update();
    return matcher;
}

// New indices join the any set already there: adding 1 and then 2 asks for either of them, not for
// both.
Matcher Matcher::WithAnyOf(std::initializer_list<int> indices) const {
    Matcher matcher = *this;
    Merge(matcher.anyOf_, indices);
    matcher.Update();
    return matcher;
}

Matcher Matcher::WithAnyOf(std::initializer_list<Matcher> matchers) const {
    Matcher matcher = *this;
    Merge(matcher.anyOf_, matchers);
    matcher.Update();
    return matcher;
}

Matcher Matcher::NoneOf(std::initializer_list<int> indices) const {
    Matcher matcher = *this;
    Merge(matcher.noneOf_, indices);
    matcher.Update();
    return matcher;
}

Matcher Matcher::NoneOf(std::initializer_list<Matcher> matchers) const {
    Matcher matcher = *this;
    Merge(matcher.noneOf_, matchers);
    matcher.Update();
    return matcher;
}

// Must run after any change to the three sets, since indices_ is rebuilt from them. All {2, 5},
// any {5, 7} and none {1} give 1, 2, 5, 7.
void Matcher::Update() {
    SortUnique(allOf_);
    SortUnique(anyOf_);
    SortUnique(noneOf_);
    indices_ = allOf_;
    indices_.insert(indices_.end(), anyOf_.begin(), anyOf_.end());
    indices_.insert(indices_.end(), noneOf_.begin(), noneOf_.end());
    SortUnique(indices_);
}

// An empty any set makes no demand. With all {1}, any {2, 3} and none {4}, an entity holding 1 and
// 3 matches, but one holding just 1, or 1, 3 and 4, does not.
bool Matcher::Matches(const Entity& entity) const {
    return entity.HasComponents(allOf_) && (anyOf_.empty() || entity.HasAnyComponent(anyOf_)) &&
           !entity.HasAnyComponent(noneOf_);
}

// The salt marks where each set begins, so the same index in another set normally gives another
// hash. For all {5} the first steps are 17 * 31 + 1 = 528 and 528 * 131 + 5 = 69173. Names are
// left out, as in equality, and overflow simply wraps.
std::size_t Matcher::Hash() const {
    std::size_t hash = 17;
    auto mix = [&hash](const std::vector<int>& indices, std::size_t salt) {
        hash = hash * 31 + salt;
        for (int index : indices) hash = hash * 131 + static_cast<std::size_t>(index);
    };
    mix(allOf_, 1);
    mix(anyOf_, 2);
    mix(noneOf_, 3);
    return hash;
}

std::string Matcher::ToString() const {
    std::string text;
    auto part = [&](const char* label, const std::vector<int>& indices) {
        if (indices.empty()) return;
        if (!text.empty()) text += ".";
        text += label;
        text += "(";
        for (std::size_t i = 0; i < indices.size(); ++i) {
            if (i) text += ", ";
            const auto index = static_cast<std::size_t>(indices[i]);
            // An index beyond the names is printed as a number, so without names all {1, 4} and
            // none {7} read AllOf(1, 4).NoneOf(7).
            text += index < names_.size() ? std::string(names_[index]) : std::to_string(indices[i]);
        }
        text += ")";
    };
    part("AllOf", allOf_);
    part("AnyOf", anyOf_);
    part("NoneOf", noneOf_);
    return text;
}

}  // namespace engine::ecs
