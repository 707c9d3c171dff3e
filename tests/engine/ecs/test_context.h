#pragma once

#include <array>
#include <string_view>

#include "engine/ecs/context.h"
#include "engine/ecs/entity.h"

// A small context written by hand: a number, a link to another entity and a flag.
namespace engine::ecs::testing {

class TestEntity;

struct NumberComponent final : Component {
    int value = 0;
};

struct LinkComponent final : Component {
    Ref<TestEntity> target;
    void Reset() override { *this = LinkComponent(); }
};

struct MarkComponent final : Component {};

constexpr int kNumber = 0;
constexpr int kLink = 1;
constexpr int kMark = 2;
inline constexpr std::array<std::string_view, 3> kNames = {"Number", "Link", "Mark"};

class TestEntity final : public Entity {
public:
    void AddNumber(int value) {
        auto& component = CreateComponent<NumberComponent>(kNumber);
        component.value = value;
        AddComponent(kNumber, component);
    }
    void ReplaceNumber(int value) {
        auto& component = CreateComponent<NumberComponent>(kNumber);
        component.value = value;
        ReplaceComponent(kNumber, &component);
    }
    int number() const { return static_cast<NumberComponent&>(GetComponent(kNumber)).value; }
    void AddLink(Ref<TestEntity> target) {
        auto& component = CreateComponent<LinkComponent>(kLink);
        component.target = std::move(target);
        AddComponent(kLink, component);
    }
    void Mark() { AddComponent(kMark, CreateComponent<MarkComponent>(kMark)); }
};

class TestContext final : public Context<TestEntity> {
public:
    TestContext() : Context<TestEntity>(3, 0, ContextInfo{"Test", kNames}) {}
};

inline Matcher Numbered() { return Matcher::AllOf({kNumber}); }

}  // namespace engine::ecs::testing
