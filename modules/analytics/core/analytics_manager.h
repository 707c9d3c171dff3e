#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "modules/framework/abstraction/contracts_analytics.h"

namespace modules::analytics {

namespace abstraction = general::abstraction;
namespace ioc = general::ioc;

// An event held until the analytics back ends are up. A null type means every back end.
struct CachedEvent {
    bool complete = false;  // sent during the flush under way; never stored
    ioc::Type type = nullptr;
    std::string eventName;
    abstraction::EventParameters parameters;
};
struct CachedConversionEvent {
    bool complete = false;
    ioc::Type type = nullptr;
    std::string eventName;
    abstraction::ConversionParameters parameters;
};
struct CachedImpressionEvent {
    bool complete = false;
    ioc::Type type = nullptr;
    std::string eventName;
    std::string impressionJsonData;
    std::string adIdentifier;
    float revenue = 0;
    std::string sessionId;
};
struct CachedUserProperty {
    bool complete = false;
    ioc::Type type = nullptr;
    std::string name;
    std::string value;
};

// The one door through which the game and the modules report analytics. It passes every call on to the analytics
// processor once that is registered; until then each call waits in one of four lists kept in the settings store, so
// that nothing reported during start-up, or in a run that ended before the back ends came up, is lost. A held list
// goes out, in order, with the next call of its kind that passes while the processor exists.
class AnalyticsManager final : public abstraction::IAnalyticsManager {
public:
    static constexpr std::string_view AnalyticsEventCache = "analytics_event_cache";
    static constexpr std::string_view AnalyticsConversionEventCache = "analytics_conversion_event_cache";
    static constexpr std::string_view AnalyticsImpressionEventCache = "analytics_impression_event_cache";
    static constexpr std::string_view AnalyticsPropertyCache = "analytics_property_cache";

    // Finds the processor when it is asked for; null while there is none.
    using ProcessorLookup = std::function<std::shared_ptr<abstraction::IAnalyticsProcessor>()>;

    // Over the processor registered in the module locator.
    AnalyticsManager();
    explicit AnalyticsManager(ProcessorLookup processor);

    // The manager registered in the module locator, or null before the start-up queue has made it.
    static std::shared_ptr<abstraction::IAnalyticsManager> Instance();

    void SendEvent(const std::string& eventName, const abstraction::EventParameters& parameters) override;
    void SendEvent(ioc::Type type, const std::string& eventName,
                   const abstraction::EventParameters& parameters) override;
    void SendEvent(const std::vector<ioc::Type>& types, const std::string& eventName,
                   const abstraction::EventParameters& parameters) override;
    void SendConversionEvent(const std::string& eventName,
                             const abstraction::ConversionParameters& parameters) override;
    void SendConversionEvent(ioc::Type type, const std::string& eventName,
                             const abstraction::ConversionParameters& parameters) override;
    void SendImpressionEvent(const std::string& eventName, const std::string& impressionJsonData,
                             const std::string& adIdentifier, float revenue, const std::string& sessionId) override;
    void SendImpressionEvent(ioc::Type type, const std::string& eventName, const std::string& impressionJsonData,
                             const std::string& adIdentifier, float revenue, const std::string& sessionId) override;
    void SetUserProperty(const std::string& propertyName, const std::string& propertyValue) override;
    void SetUserProperty(ioc::Type type, const std::string& propertyName, const std::string& propertyValue) override;
    void SetUserProperty(const std::vector<ioc::Type>& types, const std::string& propertyName,
                         const std::string& propertyValue) override;

    void ClearEventsCache();
    void ClearConversionEventsCache();
    void ClearImpressionEventsCache();
    void ClearUserPropertiesCache();
    // Drops the typed records whose back end is not among `types`; untyped records stay.
    void ValidateCacheForTypes(const std::vector<ioc::Type>& types);

    const std::vector<CachedEvent>& events() const { return events_; }
    const std::vector<CachedConversionEvent>& conversionEvents() const { return conversionEvents_; }
    const std::vector<CachedImpressionEvent>& impressionEvents() const { return impressionEvents_; }
    const std::vector<CachedUserProperty>& userProperties() const { return userProperties_; }

    static void Describe(engine::TypeBuilder<AnalyticsManager>& type);

private:
    void FlushEvents(abstraction::IAnalyticsProcessor& processor);
    void FlushConversionEvents(abstraction::IAnalyticsProcessor& processor);
    void FlushImpressionEvents(abstraction::IAnalyticsProcessor& processor);
    void FlushUserProperties(abstraction::IAnalyticsProcessor& processor);

    ProcessorLookup processor_;
    std::vector<CachedEvent> events_;
    std::vector<CachedConversionEvent> conversionEvents_;
    std::vector<CachedImpressionEvent> impressionEvents_;
    std::vector<CachedUserProperty> userProperties_;
};

}  // namespace modules::analytics
