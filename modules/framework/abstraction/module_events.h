#pragma once

#include <string>

#include "modules/framework/ioc/event_aggregator.h"

// The events that the modules publish through the framework's event dispatcher.
namespace modules::general::abstraction {

// The privacy module found that the player asked for their personal data to be deleted.
struct PrivacyPersonalDataDeletingDetected : ioc::IEvent {};
// The first consent popup can be shown now.
struct PrivacyFirstGdprPopupReadyToShow : ioc::IEvent {};

// A full-screen ad asks for the game's sound to be muted while it shows, and released afterwards.
class ChangeSoundStateEvent : public ioc::IEvent {
public:
    ChangeSoundStateEvent(bool isMuted, std::string reason) : isMuted_(isMuted), reason_(std::move(reason)) {}
    bool isMuted() const { return isMuted_; }
    const std::string& reason() const { return reason_; }

private:
    bool isMuted_;
    std::string reason_;
};

}  // namespace modules::general::abstraction
