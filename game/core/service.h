#pragma once

namespace game {

class Contexts;

// The base of every game service: the shared logic that many systems use (currencies, shop, time, views, sound...)
// lives in services, and each keeps the contexts that its logic reads and writes.
class Service {
public:
    explicit Service(Contexts& contexts) : contexts_(contexts) {}
    virtual ~Service() = default;
    Service(const Service&) = delete;
    Service& operator=(const Service&) = delete;

    Contexts& contexts() const { return contexts_; }

protected:
    Contexts& contexts_;
};

}  // namespace game
