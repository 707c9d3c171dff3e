#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/handle.h"
#include "engine/base/signal.h"
#include "engine/ecs/collector.h"
#include "engine/ecs/group.h"
#include "engine/ecs/ref.h"
#include "engine/resources/resources.h"
#include "engine/resources/template.h"
#include "engine/scene/node.h"
#include "engine/scene/script.h"
#include "engine/types/type_builder.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/recycling_list_view.h"
#include "engine/ui/scroll_rect.h"
#include "game/core/game_controller.h"
#include "game/core/views/event_listener.h"

namespace game {

// The script on a cell of an entity list: it hands the cell's binding on to the other listener scripts of its object.
class EntitiesGroupRecyclingScrollViewCell final : public engine::Script, public IEventListener {
public:
    static void Describe(engine::TypeBuilder<EntitiesGroupRecyclingScrollViewCell>& type);

    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override;

protected:
    void OnCreated() override;
    void OnDestroyed() override { DestroyListeners(); }

private:
    std::vector<IEventListener*> allEventListenersExceptSelf_;
    bool isInitialized_ = false;
};

// A long list of the entities of a group, in the order its comparer gives, with cells only for the rows in view. It
// lays itself out again, at the same place, at the end of a frame in which the components it watches changed, and
// from the top whenever it is shown again. While it stays shown its rows keep their places (a changed row takes its
// new cell where it stands, and a row new to the list comes after them), so that a row that changes under the
// player's tap moves no other row under the next; the comparer's order is taken again when the list is shown.
template <class E>
class EntitiesGroupRecyclingScrollView : public engine::Script, public engine::ui::RecyclingListDelegate {
public:
    using Comparer = std::function<bool(const E&, const E&)>;

    engine::Handle<engine::ui::RecyclingListView> entitiesScroller;

    // A cell that scrolls out lets go of its entity before it shows another.
    void OnCellViewWillRecycle(engine::Node& cellView) {
        if (auto* binding = cellView.GetScript<EntitiesGroupRecyclingScrollViewCell>()) binding->DestroyListeners();
    }

    E& Item(int index) const { return *entitiesBuffer_.at(static_cast<std::size_t>(index)); }

    // Takes the group's entities again and lays the list out at the scroll position, the rows shown so far first in
    // their places when they are kept.
    void Reload(float scrollPosition, bool keepRows) {
        std::vector<engine::ecs::Ref<E>> shown;
        if (keepRows) shown.swap(entitiesBuffer_);
        entitiesBuffer_.clear();
        entitiesGroup_->ForEach([this](E& entity) { entitiesBuffer_.emplace_back(entity); });
        const auto place = [&shown](const engine::ecs::Ref<E>& entity) {
            return std::ranges::find(shown, entity) - shown.begin();
        };
        std::sort(entitiesBuffer_.begin(), entitiesBuffer_.end(),
                  [&](const engine::ecs::Ref<E>& a, const engine::ecs::Ref<E>& b) {
                      const auto placeOfA = place(a);
                      const auto placeOfB = place(b);
                      return placeOfA != placeOfB ? placeOfA < placeOfB : comparer_(*a, *b);
                  });
        if (engine::ui::RecyclingListView* list = entitiesScroller.get()) list->ReloadData(scrollPosition);
    }

    int GetNumberOfCells(engine::ui::RecyclingListView&) override { return static_cast<int>(entitiesBuffer_.size()); }
    float GetCellViewSize(engine::ui::RecyclingListView&, int dataIndex) override { return GetCellViewSize(dataIndex); }
    engine::Node& GetCellView(engine::ui::RecyclingListView& list, int dataIndex, int cellIndex) override {
        const auto* cellTemplate = engine::Resources::Current()->Load<engine::Template>(
            "Prefabs/" + GetAssetPathForCell(dataIndex, cellIndex));
        engine::Node& cell = list.GetCellView(*cellTemplate);
        if (auto* binding = cell.GetScript<EntitiesGroupRecyclingScrollViewCell>(); binding && game_) {
            binding->CreateListeners(Item(dataIndex), *game_);
        }
        return cell;
    }

protected:
    // The entity model and services of the running game, which the list's cells are bound with.
    virtual engine::ecs::Group<E>& GetGroup(const ViewServices& game) = 0;
    virtual std::unique_ptr<engine::ecs::Collector<E>> GetTrigger(const ViewServices& game) = 0;
    virtual Comparer GetComparer() = 0;
    virtual float GetCellViewSize(int dataIndex) = 0;
    virtual std::string GetAssetPathForCell(int dataIndex, int cellIndex) = 0;

    void OnCreated() override {
        game_ = GameController::RunningGame();
        if (!game_) return;
        entitiesGroup_ = &GetGroup(*game_);
        entitiesBuffer_.reserve(entitiesGroup_->count());
        trigger_ = GetTrigger(*game_);
        trigger_->Deactivate();
        comparer_ = GetComparer();
    }
    void OnStarted() override {
        engine::ui::RecyclingListView* list = entitiesScroller.get();
        if (!list || !game_) return;
        list->SetDelegate(this);
        recycling_ = list->cellViewWillRecycle().Connect([this](engine::Node& cell) { OnCellViewWillRecycle(cell); });
        started_ = true;
        if (isActiveAndEnabled()) Show();
    }
    void OnEnabled() override {
        if (started_) Show();
    }
    void OnDisabled() override {
        if (!trigger_) return;
        trigger_->Deactivate();
        trigger_->ClearCollectedEntities();
    }
    void OnLateUpdate() override {
        if (!trigger_ || trigger_->count() == 0) return;
        const engine::ui::RecyclingListView* list = entitiesScroller.get();
        Reload(list ? list->normalizedPosition() : 0, /*keepRows=*/true);
        trigger_->ClearCollectedEntities();
    }

private:
    void Show() {
        Reload(0, /*keepRows=*/false);
        if (trigger_) trigger_->Activate();
    }

    const ViewServices* game_ = nullptr;
    engine::ecs::Group<E>* entitiesGroup_ = nullptr;
    std::vector<engine::ecs::Ref<E>> entitiesBuffer_;
    std::unique_ptr<engine::ecs::Collector<E>> trigger_;
    Comparer comparer_;
    engine::Connection recycling_;
    bool started_ = false;
};

}  // namespace game
