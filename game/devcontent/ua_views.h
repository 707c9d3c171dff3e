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

// The settings entity's members for one switch: whether it is on, and the listeners of its being set and cleared.
template <class Set, class Cleared>
struct UaSwitchFlag {
    bool (UaEntity::*isOn)() const;
    bool (UaEntity::*hasSetListener)() const;
    void (UaEntity::*addSetListener)(engine::Handle<Set>);
    void (UaEntity::*removeSetListener)(engine::Handle<Set>, bool);
    bool (UaEntity::*hasClearedListener)() const;
    void (UaEntity::*addClearedListener)(engine::Handle<Cleared>);
    void (UaEntity::*removeClearedListener)(engine::Handle<Cleared>, bool);
};

// A switch view over one flag of the settings entity: the listening is the same for every switch, only the flag's
// members differ. `Self` is the view, which hears both events and says what its part does when hidden.
template <class Self, class Set, class Cleared, const UaSwitchFlag<Set, Cleared>& flag>
class UaFlagSwitchView : public UaSwitchView, public Set, public Cleared {
private:
    bool IsOn(const UaEntity& settings) const final { return (settings.*flag.isOn)(); }
    void ListenForChange(UaEntity& settings, bool on) final {
        if (on) {
            (settings.*flag.addClearedListener)(Listener());
        } else {
            (settings.*flag.addSetListener)(Listener());
        }
    }
    void StopListening(UaEntity& settings) final {
        if ((settings.*flag.hasSetListener)()) (settings.*flag.removeSetListener)(Listener(), true);
        if ((settings.*flag.hasClearedListener)()) (settings.*flag.removeClearedListener)(Listener(), true);
    }
    engine::Handle<Self> Listener() { return engine::Handle<Self>(static_cast<Self*>(this)); }
};

inline constexpr UaSwitchFlag<IAnnouncersDisabledListener, IAnnouncersDisabledRemovedListener>
    kAnnouncersDisabledSwitch{&UaEntity::isAnnouncersDisabled,
                              &UaEntity::hasAnnouncersDisabledListener,
                              &UaEntity::AddAnnouncersDisabledListener,
                              &UaEntity::RemoveAnnouncersDisabledListener,
                              &UaEntity::hasAnnouncersDisabledRemovedListener,
                              &UaEntity::AddAnnouncersDisabledRemovedListener,
                              &UaEntity::RemoveAnnouncersDisabledRemovedListener};

// The race's call-outs.
class UaAnnouncersDisableBehaviour final
    : public UaFlagSwitchView<UaAnnouncersDisableBehaviour, IAnnouncersDisabledListener,
                              IAnnouncersDisabledRemovedListener, kAnnouncersDisabledSwitch> {
public:
    engine::Handle<engine::Node> root;

    void OnAnnouncersDisabled(UaEntity&) override { SwitchChanged(true); }
    void OnAnnouncersDisabledRemoved(UaEntity&) override { SwitchChanged(false); }

    static void Describe(engine::TypeBuilder<UaAnnouncersDisableBehaviour>& type);

private:
    void Hide(bool hidden) override;
};

inline constexpr UaSwitchFlag<ICarUiDisabledListener, ICarUiDisabledRemovedListener> kCarUiDisabledSwitch{
    &UaEntity::isCarUiDisabled,
    &UaEntity::hasCarUiDisabledListener,
    &UaEntity::AddCarUiDisabledListener,
    &UaEntity::RemoveCarUiDisabledListener,
    &UaEntity::hasCarUiDisabledRemovedListener,
    &UaEntity::AddCarUiDisabledRemovedListener,
    &UaEntity::RemoveCarUiDisabledRemovedListener};

// A car's name plate.
class UaCarUiDisableBehaviour final : public UaFlagSwitchView<UaCarUiDisableBehaviour, ICarUiDisabledListener,
                                                              ICarUiDisabledRemovedListener, kCarUiDisabledSwitch> {
public:
    engine::Handle<engine::Node> root;

    void OnCarUiDisabled(UaEntity&) override { SwitchChanged(true); }
    void OnCarUiDisabledRemoved(UaEntity&) override { SwitchChanged(false); }

    static void Describe(engine::TypeBuilder<UaCarUiDisableBehaviour>& type);

private:
    void Hide(bool hidden) override;
};

inline constexpr UaSwitchFlag<IHangarLeftUiDisabledListener, IHangarLeftUiDisabledRemovedListener>
    kHangarLeftUiDisabledSwitch{&UaEntity::isHangarLeftUiDisabled,
                                &UaEntity::hasHangarLeftUiDisabledListener,
                                &UaEntity::AddHangarLeftUiDisabledListener,
                                &UaEntity::RemoveHangarLeftUiDisabledListener,
                                &UaEntity::hasHangarLeftUiDisabledRemovedListener,
                                &UaEntity::AddHangarLeftUiDisabledRemovedListener,
                                &UaEntity::RemoveHangarLeftUiDisabledRemovedListener};

// The garage's left column, faded out.
class UaHangarLeftUiDisableBehaviour final
    : public UaFlagSwitchView<UaHangarLeftUiDisableBehaviour, IHangarLeftUiDisabledListener,
                              IHangarLeftUiDisabledRemovedListener, kHangarLeftUiDisabledSwitch> {
public:
    engine::Handle<engine::ui::CanvasGroup> canvasGroup;

    void OnHangarLeftUiDisabled(UaEntity&) override { SwitchChanged(true); }
    void OnHangarLeftUiDisabledRemoved(UaEntity&) override { SwitchChanged(false); }

    static void Describe(engine::TypeBuilder<UaHangarLeftUiDisableBehaviour>& type);

private:
    void Hide(bool hidden) override;
};

inline constexpr UaSwitchFlag<IIngameUiDisabledListener, IIngameUiDisabledRemovedListener> kIngameUiDisabledSwitch{
    &UaEntity::isIngameUiDisabled,
    &UaEntity::hasIngameUiDisabledListener,
    &UaEntity::AddIngameUiDisabledListener,
    &UaEntity::RemoveIngameUiDisabledListener,
    &UaEntity::hasIngameUiDisabledRemovedListener,
    &UaEntity::AddIngameUiDisabledRemovedListener,
    &UaEntity::RemoveIngameUiDisabledRemovedListener};

// The race's interface, faded out.
class UaIngameUiDisableBehaviour final
    : public UaFlagSwitchView<UaIngameUiDisableBehaviour, IIngameUiDisabledListener, IIngameUiDisabledRemovedListener,
                              kIngameUiDisabledSwitch> {
public:
    std::vector<engine::Handle<engine::ui::CanvasGroup>> canvasGroups;

    void OnIngameUiDisabled(UaEntity&) override { SwitchChanged(true); }
    void OnIngameUiDisabledRemoved(UaEntity&) override { SwitchChanged(false); }

    static void Describe(engine::TypeBuilder<UaIngameUiDisableBehaviour>& type);

private:
    void Hide(bool hidden) override;
};

}  // namespace game
