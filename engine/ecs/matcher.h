#pragma once

#include <cstddef>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine::ecs {

class Entity;
class Matcher;

// What a collector reacts to on a group: entities that come to match (or have the component replaced), entities that
// stop matching (or have it replaced), or both.
enum class GroupEvent { Added, Removed, AddedOrRemoved };

struct Trigger {
    const Matcher* matcher;
    GroupEvent event;
};

// Which entities a group holds: all of some components, any of others, none of a third set. Two matchers over the
// same indices are the same matcher to a context, whichever object they are.
class Matcher {
public:
    static Matcher AllOf(std::initializer_list<int> indices);
    static Matcher AllOf(std::initializer_list<Matcher> matchers);
    static Matcher AnyOf(std::initializer_list<int> indices);
    static Matcher AnyOf(std::initializer_list<Matcher> matchers);
    // Narrows an all-of matcher: also any of these, and none of those.
    Matcher WithAnyOf(std::initializer_list<int> indices) const;
    Matcher WithAnyOf(std::initializer_list<Matcher> matchers) const;
    Matcher NoneOf(std::initializer_list<int> indices) const;
    Matcher NoneOf(std::initializer_list<Matcher> matchers) const;

    std::span<const int> allOfIndices() const { return allOf_; }
    std::span<const int> anyOfIndices() const { return anyOf_; }
    std::span<const int> noneOfIndices() const { return noneOf_; }
    // Every index the matcher names, sorted: a change at any of them may change membership.
    std::span<const int> indices() const { return indices_; }

    bool Matches(const Entity& entity) const;

    // The names used in the text form; the generated matchers give their context's component names.
    void SetComponentNames(std::span<const std::string_view> names) { names_ = names; }
    std::string ToString() const;

    friend bool operator==(const Matcher& a, const Matcher& b) {
        return a.allOf_ == b.allOf_ && a.anyOf_ == b.anyOf_ && a.noneOf_ == b.noneOf_;
    }
    std::size_t Hash() const;

    Trigger Added() const { return {this, GroupEvent::Added}; }
    Trigger Removed() const { return {this, GroupEvent::Removed}; }
    Trigger AddedOrRemoved() const { return {this, GroupEvent::AddedOrRemoved}; }

private:
    void Update();

    std::vector<int> allOf_, anyOf_, noneOf_, indices_;
    std::span<const std::string_view> names_;
};

}  // namespace engine::ecs
