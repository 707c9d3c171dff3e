#pragma once

#include <string>

#include "engine/scene/script.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace modules::general::initialization_queue::sample {

// The start-up queue driven by hand: when created, it queues the three sample services (the third copied from its
// template), starts the queue, and once every service is up finds them through the locator and tries them.
class TestInitializationQueue final : public engine::Script {
public:
    std::string serviceCPrefab;

    static void Describe(engine::TypeBuilder<TestInitializationQueue>& type);

protected:
    void OnCreated() override;

private:
    static void OnComplete();
};

}  // namespace modules::general::initialization_queue::sample
