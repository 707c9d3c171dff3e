#pragma once

#include <memory>
#include <vector>

#include "engine/ecs/collector.h"
#include "engine/ecs/group.h"
#include "engine/ecs/matcher.h"
#include "engine/ecs/ref.h"
#include "game/model/feature.h"

namespace game {

class Contexts;
class InternetService;
class ITimeValidationService;
class Services;

// The screens whose going away withdraws the server-time requests of the entities shown on them.
enum class RequestWithdrawal : unsigned {
    Never = 0,
    LeavingHangar = 1,  // any state but the hangar's main screen
    Popup = 2,          // any popup covering the screen
    DailyPanel = 4,     // the daily missions panel opening, changing or closing
};

constexpr RequestWithdrawal operator|(RequestWithdrawal a, RequestWithdrawal b) {
    return static_cast<RequestWithdrawal>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}
constexpr bool operator&(RequestWithdrawal a, RequestWithdrawal b) {
    return (static_cast<unsigned>(a) & static_cast<unsigned>(b)) != 0;
}

// One kind of entity that asks for the server's time by setting TimeValidationRequested, as the feature that keeps it
// names it: which entities of its context ask, and which screens withdraw their requests.
class ITimeValidationRequests {
public:
    virtual ~ITimeValidationRequests() = default;
    // Whether an entity came to ask since the last look; each look starts afresh.
    virtual bool TakeAsking() = 0;
    virtual void Activate() = 0;
    virtual void Deactivate() = 0;
    virtual void Clear() = 0;
    // Clears the flag of every entity still asking; a request already sent goes on, its answer just no longer reaches
    // them.
    virtual void Withdraw() = 0;
    virtual RequestWithdrawal withdrawnOn() const = 0;
};

template <class E>
class TimeValidationRequests final : public ITimeValidationRequests {
public:
    // `asking` picks the entities whose flag is a request; `withdrawable` those whose requests a screen takes back
    // (by default the same).
    template <class Context>
    TimeValidationRequests(Context& context, const engine::ecs::Matcher& asking, RequestWithdrawal withdrawnOn,
                           const engine::ecs::Matcher* withdrawable = nullptr)
        : collector_(context.CreateCollector({{&asking, engine::ecs::GroupEvent::Added}})),
          withdrawable_(context.GetGroup(withdrawable ? *withdrawable : asking)),
          withdrawnOn_(withdrawnOn) {}

    bool TakeAsking() override {
        bool asking = false;
        for (const auto& entity : collector_->collectedEntities())
            asking = asking || entity->isTimeValidationRequested();
        collector_->ClearCollectedEntities();
        return asking;
    }
    void Activate() override { collector_->Activate(); }
    void Deactivate() override { collector_->Deactivate(); }
    void Clear() override { collector_->ClearCollectedEntities(); }
    // The flag is cleared on a snapshot, since clearing it takes the entity out of the group being walked.
    void Withdraw() override {
        for (const auto& entity : withdrawable_.GetEntities(buffer_)) entity->isTimeValidationRequested(false);
        buffer_.clear();
    }
    RequestWithdrawal withdrawnOn() const override { return withdrawnOn_; }

private:
    std::unique_ptr<engine::ecs::Collector<E>> collector_;
    engine::ecs::Group<E>& withdrawable_;
    RequestWithdrawal withdrawnOn_;
    std::vector<engine::ecs::Ref<E>> buffer_;
};

using TimeValidationRequestKinds = std::vector<std::unique_ptr<ITimeValidationRequests>>;

// Turns the requests of the timed features into server-time validations, one for all the requests of a frame, and
// withdraws the requests of screens that go away: leaving the hangar, opening a popup, or opening or closing the
// daily missions panel. The features that keep requesters name their kinds where the game is composed. It runs in
// every game state.
class TimeValidationSystems final : public Feature {
public:
    TimeValidationSystems(Contexts& contexts, Services& services, TimeValidationRequestKinds kinds);
    TimeValidationSystems(Contexts& contexts, ITimeValidationService& timeValidationService,
                          TimeValidationRequestKinds kinds);
};

// Mirrors network reachability into the Meta context every frame, and starts a validation when it comes back.
class InternetSystems final : public Feature {
public:
    InternetSystems(Contexts& contexts, Services& services);
    InternetSystems(Contexts& contexts, InternetService& internetService,
                    ITimeValidationService& timeValidationService);
};

}  // namespace game
