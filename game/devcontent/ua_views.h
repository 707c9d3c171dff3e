#pragma once

#include <vector>

#include "engine/base/handle.h"
#include "engine/ecs/ref.h"
#include "engine/scene/script.h"
#include "game/core/views/event_listener.h"
#include "game/model/ua.h"

namespace engine {
class Node;
template <class T>
class TypeBuilder;
}  // namespace engine
namespace engine::ui {
class CanvasGroup;
}

namespace game {

// A part of the interface that one of the capture panel's switches hides. It keeps the switches' context from its
// binding and, while enabled, follows its switch on the settings entity: it shows the switch's state at once and then
// listens for the next change only. Without the settings entity (a game without the panel) it does nothing.
class UaSwitchView : public engine::Script, public IEventListener {
public:
    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override;

protected:
    void OnEnabled() override { Follow(); }
    void OnDisabled() override { StopFollowing(); }
    // The switch is now `on`: the part is hidden or shown, and the opposite change is the one listened for.
    void SwitchChanged(bool on);

private:
    virtual bool IsOn(const UaEntity& settings) const = 0;
    // Listens for the switch going off when it is on, and for it going on when it is off.
    virtual void ListenForChange(UaEntity& settings, bool on) = 0;
    virtual void StopListening(UaEntity& settings) = 0;
    virtual void Hide(bool hidden) = 0;
    void Follow();
    void StopFollowing();

    UaContext* ua_ = nullptr;
    engine::ecs::Ref<UaEntity> settings_;
};

// The race's call-outs.
class UaAnnouncersDisableBehaviour final : public UaSwitchView,
                                           public IAnnouncersDisabledListener,
                                           public IAnnouncersDisabledRemovedListener {
public:
    engine::Handle<engine::Node> root;

    void OnAnnouncersDisabled(UaEntity&) override { SwitchChanged(true); }
    void OnAnnouncersDisabledRemoved(UaEntity&) override { SwitchChanged(false); }

    static void Describe(engine::TypeBuilder<UaAnnouncersDisableBehaviour>& type);

private:
    bool IsOn(const UaEntity& settings) const override { return settings.isAnnouncersDisabled(); }
    void ListenForChange(UaEntity& settings, bool on) override;
    void StopListening(UaEntity& settings) override;
    void Hide(bool hidden) override;
};

// A car's name plate.
class UaCarUiDisableBehaviour final : public UaSwitchView,
                                      public ICarUiDisabledListener,
                                      public ICarUiDisabledRemovedListener {
public:
    engine::Handle<engine::Node> root;

    void OnCarUiDisabled(UaEntity&) override { SwitchChanged(true); }
    void OnCarUiDisabledRemoved(UaEntity&) override { SwitchChanged(false); }

    static void Describe(engine::TypeBuilder<UaCarUiDisableBehaviour>& type);

private:
    bool IsOn(const UaEntity& settings) const override { return settings.isCarUiDisabled(); }
    void ListenForChange(UaEntity& settings, bool on) override;
    void StopListening(UaEntity& settings) override;
    void Hide(bool hidden) override;
};

// The garage's left column, faded out.
class UaHangarLeftUiDisableBehaviour final : public UaSwitchView,
                                             public IHangarLeftUiDisabledListener,
                                             public IHangarLeftUiDisabledRemovedListener {
public:
    engine::Handle<engine::ui::CanvasGroup> canvasGroup;

    void OnHangarLeftUiDisabled(UaEntity&) override { SwitchChanged(true); }
    void OnHangarLeftUiDisabledRemoved(UaEntity&) override { SwitchChanged(false); }

    static void Describe(engine::TypeBuilder<UaHangarLeftUiDisableBehaviour>& type);

private:
    bool IsOn(const UaEntity& settings) const override { return settings.isHangarLeftUiDisabled(); }
    void ListenForChange(UaEntity& settings, bool on) override;
    void StopListening(UaEntity& settings) override;
    void Hide(bool hidden) override;
};

// The race's interface, faded out.
class UaIngameUiDisableBehaviour final : public UaSwitchView,
                                         public IIngameUiDisabledListener,
                                         public IIngameUiDisabledRemovedListener {
public:
    std::vector<engine::Handle<engine::ui::CanvasGroup>> canvasGroups;

    void OnIngameUiDisabled(UaEntity&) override { SwitchChanged(true); }
    void OnIngameUiDisabledRemoved(UaEntity&) override { SwitchChanged(false); }

    static void Describe(engine::TypeBuilder<UaIngameUiDisableBehaviour>& type);

private:
    bool IsOn(const UaEntity& settings) const override { return settings.isIngameUiDisabled(); }
    void ListenForChange(UaEntity& settings, bool on) override;
    void StopListening(UaEntity& settings) override;
    void Hide(bool hidden) override;
};

}  // namespace game
