#pragma once

#include <cstdint>

#include "engine/base/signal.h"
#include "game/core/time/time_validation_service.h"

namespace testsupport {

// The server's clock as a test sets it: fetched once `server` is not 0, and then at that Unix time. It counts the
// validations asked of it in `starts`.
class ServerClock final : public game::ITimeValidationService {
public:
    engine::Signal<ITimeValidationService&, std::int64_t>& OnServerTimestampRefreshed() override { return refreshed_; }
    engine::Signal<ITimeValidationService&>& OnServerTimestampRefreshFailed() override { return failed_; }
    bool IsServerTimestampFetched() const override { return server != 0; }
    void StartTimeValidation() override { ++starts; }
    std::int64_t ServerTimestamp() const override { return server; }

    std::int64_t server = 0;
    int starts = 0;

private:
    engine::Signal<ITimeValidationService&, std::int64_t> refreshed_;
    engine::Signal<ITimeValidationService&> failed_;
};

}  // namespace testsupport
