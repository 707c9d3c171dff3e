#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/base/handle.h"
#include "engine/base/signal.h"
#include "engine/ecs/ref.h"
#include "engine/scene/script.h"
#include "engine/types/type_builder.h"
#include "game/core/views/event_listener.h"
#include "game/model/ui.h"
#include "game/ui/arrowed_bubble.h"

namespace engine {
class Node;
class Template;
class TypeRegistry;
}  // namespace engine
namespace engine::ui {
class InputField;
}  // namespace engine::ui

namespace game {

class MapContext;
class AnalyticsService;
class IAccountService;

// The rules of a player's name: letters, digits, hyphens and underscores, with single spaces between them, three to
// twelve characters.
class AccountNameValidator {
public:
    enum class Error { None = 0, TooShort = 1, IsEmpty = 2, BadFormat = 3 };

    // What may stand in the field while typing: name characters with single spaces, one trailing space, or nothing;
    // at most 12 characters.
    static bool IsInputValid(const std::string& text);
    // Every run of two or more white-space characters made one space; whether there was any.
    static bool TryDeleteMultipleSpaces(const std::string& text, std::string& result);
    // The name a finished text gives, trimmed and collapsed; `name` is set only without an error.
    static Error TryGetName(const std::string& input, std::string& name);
};

// The name field and its apply button: what cannot stand in a name never stays in the field, and a name that breaks
// the rules is told in a bubble for two seconds; a good one is stored and the popup closes. Opening it once makes the
// generated name count as chosen.
class ChangeNamePopupBehaviour final : public engine::Script, public IEventListener {
public:
    static void Describe(engine::TypeBuilder<ChangeNamePopupBehaviour>& type);

    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override;
    void ShowBubble(const std::string& text);
    void ApplyButton_OnClick();
    void InputField_OnEndEdit(const std::string& text);
    void InputField_OnValueChanged(const std::string& text);

    engine::Handle<engine::ui::InputField> inputField;
    // Where the bubble's arrow points from: above the field, clear of the words over it.
    engine::Handle<engine::Node> bubbleRoot;
    const engine::Template* bubblePrefab = nullptr;

private:
    engine::ecs::Ref<UiEntity> popup_;
    IAccountService* account_ = nullptr;
    std::string previousText_;
    ArrowedBubbleHint bubble_;
    engine::Connection valueChanged_;
    engine::Connection endEdit_;
};

// Reports what the player did with the name popup: applied, changed the name, or closed it.
class ChangeNamePopupAnalyticBehaviour final : public engine::Script, public IEventListener {
public:
    static void Describe(engine::TypeBuilder<ChangeNamePopupAnalyticBehaviour>& type);

    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override {}
    void SendAnalyticEvent(std::string parameter);
    void CloseButton_OnClick() { SendAnalyticEvent("close"); }
    void ApplyButton_OnClick() { SendAnalyticEvent("apply"); }

    engine::Handle<engine::ui::InputField> textName;

private:
    AnalyticsService* analytics_ = nullptr;
    std::string accountName_;
};

// The name popup as a step of a race's start: a good name lets the start go on, closing the popup stops it. Opened
// from anywhere else, these buttons do nothing more.
class RaceStartSequenceStepButtonsBehaviour final : public engine::Script, public IEventListener {
public:
    static void Describe(engine::TypeBuilder<RaceStartSequenceStepButtonsBehaviour>& type);

    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override { map_ = nullptr; }
    void CloseButton_OnClick();
    void ApplyButton_OnClick();

    engine::Handle<engine::ui::InputField> inputField;

private:
    MapContext* map_ = nullptr;
};

// Describes the name popup's scripts.
void RegisterChangeNamePopupScripts(engine::TypeRegistry& types);

}  // namespace game
