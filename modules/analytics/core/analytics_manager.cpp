/*
 * Stands between callers and the analytics processor: each single send asks the lookup for a
 * processor, and without one the call becomes a record in one of four lists, mirrored as JSON text
 * in CustomPlayerPrefs. The constructor reads the lists back, so records of an earlier run wait
 * before the first call. Once a processor is found, the held list of the same kind is flushed
 * before the new call is passed on; nothing orders one kind against another. A change to a list
 * must reach its stored key too, or the next run loads something else.
 */
#include "modules/analytics/core/analytics_manager.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/resources/json_reader.h"
#include "engine/types/type_registry.h"
#include "modules/framework/ioc/services.h"
#include "modules/framework/runtime/custom_player_prefs.h"
#include "modules/framework/startup/initializable_service.h"
#include "modules/framework/utilities/logger/custom_debug.h"

namespace modules::analytics {
namespace {

using general::CustomDebug;
using general::CustomPlayerPrefs;
using Json = nlohmann::ordered_json;

Json TypeToJson(ioc::Type type) { return type ? Json(type->name()) : Json(nullptr); }

// False when the stored name is no longer a known back end: such a record cannot be delivered and is dropped.
bool TypeFromJson(const Json& record, ioc::Type& type) {
    // A missing or null type passes with `type` left null, so the record goes to every back end. A
    // value that is not a string, or a name the registry does not find, fails the record.
    const auto found = record.find("type");
    if (found == record.end() || found->is_null()) return true;
    if (!found->is_string()) return false;
    type = engine::Types().Find(found->get<std::string>());
    return type != nullptr;
}

// Gives an empty string when the field is missing or not a string, so one bad text field does not
// cost the whole record.
std::string Text(const Json& record, const char* name) {
    const auto found = record.find(name);
    return found != record.end() && found->is_string() ? found->get<std::string>() : std::string();
}

Json ToJson(const abstraction::ConversionValue& value) {
    return std::visit(
        [](const auto& v) -> Json {
            // v is a const reference, so without the decay this test would never match. The empty
            // value is written as null, which ConversionFromJson turns back into std::monostate.
            if constexpr (std::is_same_v<std::decay_t<decltype(v)>, std::monostate>) {
                return nullptr;
            } else {
                return v;
            }
        },
        value);
}

// is_number is also true for integers, so the integer test must come first: a stored 5 comes back
// as std::int64_t and 5.0 as double. An array or object is kept as its JSON text.
abstraction::ConversionValue ConversionFromJson(const Json& value) {
    if (value.is_null()) return std::monostate{};
    if (value.is_boolean()) return value.get<bool>();
    if (value.is_number_integer()) return value.get<std::int64_t>();
    if (value.is_number()) return value.get<double>();
    if (value.is_string()) return value.get<std::string>();
    return value.dump();
}

// `complete` is left out, so a loaded record starts as unsent. Parameters become an object, where
// a repeated name keeps its first place and its last value: a=1, b=2, a=3 is stored as a=3, b=2.
Json ToJson(const CachedEvent& record) {
    Json parameters = Json::object();
    for (const auto& [name, value] : record.parameters) parameters[name] = value;
    return {{"type", TypeToJson(record.type)}, {"eventName", record.eventName}, {"parameters", parameters}};
}
Json ToJson(const CachedConversionEvent& record) {
    Json parameters = Json::object();
    for (const auto& [name, value] : record.parameters) parameters[name] = ToJson(value);
    return {{"type", TypeToJson(record.type)}, {"eventName", record.eventName}, {"parameters", parameters}};
}
Json ToJson(const CachedImpressionEvent& record) {
    return {{"type", TypeToJson(record.type)},
            {"eventName", record.eventName},
            {"impressionJsonData", record.impressionJsonData},
            {"adIdentifier", record.adIdentifier},
            {"revenue", record.revenue},
            {"sessionId", record.sessionId}};
}
Json ToJson(const CachedUserProperty& record) {
    return {{"type", TypeToJson(record.type)}, {"name", record.name}, {"value", record.value}};
}

// Only the type can fail a record; parameters that are not an object just leave the list empty.
// Parameters are appended, so `record` must come in fresh, as Load passes it.
bool FromJson(const Json& json, CachedEvent& record) {
    if (!TypeFromJson(json, record.type)) return false;
    record.eventName = Text(json, "eventName");
    const auto parameters = json.find("parameters");
    if (parameters != json.end() && parameters->is_object()) {
        for (const auto& [name, value] : parameters->items()) {
            // Plain events carry text values: a stored string is taken as it is, while a bare
            // number 7 becomes the text "7" through dump.
            record.parameters.emplace_back(name, value.is_string() ? value.get<std::string>() : value.dump());
        }
    }
    return true;
}
bool FromJson(const Json& json, CachedConversionEvent& record) {
    if (!TypeFromJson(json, record.type)) return false;
    record.eventName = Text(json, "eventName");
    const auto parameters = json.find("parameters");
    if (parameters != json.end() && parameters->is_object()) {
        for (const auto& [name, value] : parameters->items())
            record.parameters.emplace_back(name, ConversionFromJson(value));
    }
    return true;
}
bool FromJson(const Json& json, CachedImpressionEvent& record) {
    if (!TypeFromJson(json, record.type)) return false;
    record.eventName = Text(json, "eventName");
    record.impressionJsonData = Text(json, "impressionJsonData");
    record.adIdentifier = Text(json, "adIdentifier");
    const auto revenue = json.find("revenue");
    // Revenue that is not a number stays at the default 0. That covers NaN and infinity too, since
    // nlohmann::json writes them as null.
    if (revenue != json.end() && revenue->is_number()) record.revenue = revenue->get<float>();
    record.sessionId = Text(json, "sessionId");
    return true;
}
bool FromJson(const Json& json, CachedUserProperty& record) {
    if (!TypeFromJson(json, record.type)) return false;
    record.name = Text(json, "name");
    record.value = Text(json, "value");
    return true;
}

// A list that no reader accepts starts empty, as a missing one does.
template <class Record>
std::vector<Record> Load(std::string_view key) {
    // Nothing is written back while loading: a record dropped here stays in the stored text until
    // its key is next stored or deleted.
    std::vector<Record> records;
    const std::string text = CustomPlayerPrefs::GetString(key);
    if (text.empty()) return records;
    Json json;
    try {
        json = engine::ParseContent(text);
    } catch (const std::runtime_error&) {
        // text that does not read stays null, and is told below as a list of the wrong kind is
    }
    if (!json.is_array()) {
        CustomDebug::LogWarning("Held analytics list " + std::string(key) + " is unreadable and starts empty");
        return records;
    }
    for (const auto& item : json) {
        Record record;
        // A bad record costs only itself. Without the is_object test a stray 5 in the array would
        // pass, because find on a non-object finds nothing, and that reads as an untyped record
        // with an empty name.
        if (item.is_object() && FromJson(item, record)) {
            records.push_back(std::move(record));
        } else {
            CustomDebug::LogWarning("Held analytics record of " + std::string(key) + " dropped: " + item.dump());
        }
    }
    return records;
}

// Rewrites the whole list under its key. An empty vector is stored as [], which Load reads as an
// empty list.
template <class Record>
void Store(std::string_view key, const std::vector<Record>& records) {
    Json json = Json::array();
    for (const auto& record : records) json.push_back(ToJson(record));
    CustomPlayerPrefs::SetString(key, json.dump());
}

// Stores after each added record instead of waiting for shutdown, so a run that ends early has
// already passed its records to the settings store. The fifth held record writes all five again.
template <class Record>
void Hold(std::string_view key, std::vector<Record>& records, Record record) {
    records.push_back(std::move(record));
    Store(key, records);
}

// Hands every held record over in order; a typed one counts as sent only when its back end exists, so that it is
// handed over again at the next flush.
template <class Record, class Typed, class Untyped>
void Flush(std::string_view key, std::vector<Record>& records, abstraction::IAnalyticsProcessor& processor,
           Typed sendTyped, Untyped sendUntyped) {
    // Records are only marked here and erased after the loop, as erasing inside it would disturb
    // the iteration. With A untyped, B typed for an absent back end and C untyped, A and C are
    // marked and the key is rewritten with B alone.
    for (auto& record : records) {
        if (record.type) {
            const bool available = processor.HasService(record.type);
            sendTyped(record);
            if (available) record.complete = true;
        } else {
            sendUntyped(record);
            record.complete = true;
        }
    }
    const auto removed = std::erase_if(records, [](const Record& record) { return record.complete; });
    // Nothing left the list, so the stored text still matches it and needs no write.
    if (removed == 0) return;
    if (records.empty()) {
        CustomPlayerPrefs::DeleteKey(key);
    } else {
        Store(key, records);
    }
}

// An untyped record fails the first half of the test and stays. With types {A}, a record for B
// goes and those for A and for no type remain; empty `types` drops every typed record.
template <class Record>
void RemoveTypesNotIn(std::string_view key, std::vector<Record>& records, const std::vector<ioc::Type>& types) {
    const auto removed = std::erase_if(records, [&](const Record& record) {
        return record.type && std::find(types.begin(), types.end(), record.type) == types.end();
    });
    if (removed > 0) Store(key, records);
}

}  // namespace

// The lambda looks the processor up anew on each call, so one registered after this manager was
// made is found at the next send.
AnalyticsManager::AnalyticsManager() : AnalyticsManager([] { return general::Services::AnalyticsProcessor(); }) {}

// Loading resolves back-end names through engine::Types(), so the back ends must be registered
// there before a manager is made; otherwise their typed records are left out of the lists.
AnalyticsManager::AnalyticsManager(ProcessorLookup processor)
    : processor_(std::move(processor)),
      events_(Load<CachedEvent>(AnalyticsEventCache)),
      conversionEvents_(Load<CachedConversionEvent>(AnalyticsConversionEventCache)),
      impressionEvents_(Load<CachedImpressionEvent>(AnalyticsImpressionEventCache)),
      userProperties_(Load<CachedUserProperty>(AnalyticsPropertyCache)) {}

std::shared_ptr<abstraction::IAnalyticsManager> AnalyticsManager::Instance() {
    return general::Services::AnalyticsManager();
}

void AnalyticsManager::Describe(engine::TypeBuilder<AnalyticsManager>& type) {
    type.Name("Modules.Analytics.AnalyticsManager").Base<abstraction::IAnalyticsManager>().Constructor<>();
    type.Attribute(
        general::initialization_queue::InitQueueServiceAttribute(-999, ioc::TypeOf<abstraction::IAnalyticsManager>()));
}

void AnalyticsManager::SendEvent(const std::string& eventName, const abstraction::EventParameters& parameters) {
    const auto processor = processor_();
    if (!processor) return Hold(AnalyticsEventCache, events_, CachedEvent{false, nullptr, eventName, parameters});
    // Flushing first puts the held events ahead of the new one. Typed records whose back end is
    // absent may remain afterwards, and they do not hold the new event up.
    if (!events_.empty()) FlushEvents(*processor);
    processor->SendEvent(eventName, parameters);
}

// A typed event waits for two reasons: no processor, or a processor without this back end. Both
// fall through to Hold, and as the flush has already run, the new record is not handed over before
// a later call.
void AnalyticsManager::SendEvent(ioc::Type type, const std::string& eventName,
                                 const abstraction::EventParameters& parameters) {
    if (const auto processor = processor_()) {
        FlushEvents(*processor);
        if (processor->HasService(type)) return processor->SendEvent(type, eventName, parameters);
    }
    Hold(AnalyticsEventCache, events_, CachedEvent{false, type, eventName, parameters});
}

// Each type is handled on its own: with A and B given and only A up, A is sent and B becomes a
// held record. An empty list reports nothing.
void AnalyticsManager::SendEvent(const std::vector<ioc::Type>& types, const std::string& eventName,
                                 const abstraction::EventParameters& parameters) {
    for (const auto type : types) SendEvent(type, eventName, parameters);
}

void AnalyticsManager::SendConversionEvent(const std::string& eventName,
                                           const abstraction::ConversionParameters& parameters) {
    const auto processor = processor_();
    if (!processor) {
        return Hold(AnalyticsConversionEventCache, conversionEvents_,
                    CachedConversionEvent{false, nullptr, eventName, parameters});
    }
    if (!conversionEvents_.empty()) FlushConversionEvents(*processor);
    processor->SendConversionEvent(eventName, parameters);
}

// Waits only for the processor. Once there is one, the event is passed on without asking
// HasService, unlike the typed SendEvent, which holds an event for an absent back end.
void AnalyticsManager::SendConversionEvent(ioc::Type type, const std::string& eventName,
                                           const abstraction::ConversionParameters& parameters) {
    const auto processor = processor_();
    if (!processor) {
        return Hold(AnalyticsConversionEventCache, conversionEvents_,
                    CachedConversionEvent{false, type, eventName, parameters});
    }
    FlushConversionEvents(*processor);
    processor->SendConversionEvent(type, eventName, parameters);
}

void AnalyticsManager::SendImpressionEvent(const std::string& eventName, const std::string& impressionJsonData,
                                           const std::string& adIdentifier, float revenue,
                                           const std::string& sessionId) {
    const auto processor = processor_();
    if (!processor) {
        return Hold(
            AnalyticsImpressionEventCache, impressionEvents_,
            CachedImpressionEvent{false, nullptr, eventName, impressionJsonData, adIdentifier, revenue, sessionId});
    }
    if (!impressionEvents_.empty()) FlushImpressionEvents(*processor);
    processor->SendImpressionEvent(eventName, impressionJsonData, adIdentifier, revenue, sessionId);
}

void AnalyticsManager::SendImpressionEvent(ioc::Type type, const std::string& eventName,
                                           const std::string& impressionJsonData, const std::string& adIdentifier,
                                           float revenue, const std::string& sessionId) {
    const auto processor = processor_();
    if (!processor) {
        return Hold(
            AnalyticsImpressionEventCache, impressionEvents_,
            CachedImpressionEvent{false, type, eventName, impressionJsonData, adIdentifier, revenue, sessionId});
    }
    // No test for an empty list is needed, since Flush then removes nothing and returns before it
    // touches the store.
    FlushImpressionEvents(*processor);
    processor->SendImpressionEvent(type, eventName, impressionJsonData, adIdentifier, revenue, sessionId);
}

// Held properties are not merged by name: setting "level" to 1 and then 2 leaves two records, and
// the replay in order makes 2 the last value set.
void AnalyticsManager::SetUserProperty(const std::string& propertyName, const std::string& propertyValue) {
    const auto processor = processor_();
    if (!processor) {
        return Hold(AnalyticsPropertyCache, userProperties_,
                    CachedUserProperty{false, nullptr, propertyName, propertyValue});
    }
    if (!userProperties_.empty()) FlushUserProperties(*processor);
    processor->SetUserProperty(propertyName, propertyValue);
}

void AnalyticsManager::SetUserProperty(ioc::Type type, const std::string& propertyName,
                                       const std::string& propertyValue) {
    const auto processor = processor_();
    if (!processor) {
        return Hold(AnalyticsPropertyCache, userProperties_,
                    CachedUserProperty{false, type, propertyName, propertyValue});
    }
    FlushUserProperties(*processor);
    processor->SetUserProperty(type, propertyName, propertyValue);
}

void AnalyticsManager::SetUserProperty(const std::vector<ioc::Type>& types, const std::string& propertyName,
                                       const std::string& propertyValue) {
    for (const auto type : types) SetUserProperty(type, propertyName, propertyValue);
}

void AnalyticsManager::FlushEvents(abstraction::IAnalyticsProcessor& processor) {
    Flush(
        AnalyticsEventCache, events_, processor,
        [&](const CachedEvent& r) { processor.SendEvent(r.type, r.eventName, r.parameters); },
        [&](const CachedEvent& r) { processor.SendEvent(r.eventName, r.parameters); });
}

void AnalyticsManager::FlushConversionEvents(abstraction::IAnalyticsProcessor& processor) {
    Flush(
        AnalyticsConversionEventCache, conversionEvents_, processor,
        [&](const CachedConversionEvent& r) { processor.SendConversionEvent(r.type, r.eventName, r.parameters); },
        [&](const CachedConversionEvent& r) { processor.SendConversionEvent(r.eventName, r.parameters); });
}

void AnalyticsManager::FlushImpressionEvents(abstraction::IAnalyticsProcessor& processor) {
    Flush(
        AnalyticsImpressionEventCache, impressionEvents_, processor,
        [&](const CachedImpressionEvent& r) {
            processor.SendImpressionEvent(r.type, r.eventName, r.impressionJsonData, r.adIdentifier, r.revenue,
                                          r.sessionId);
        },
        [&](const CachedImpressionEvent& r) {
            processor.SendImpressionEvent(r.eventName, r.impressionJsonData, r.adIdentifier, r.revenue, r.sessionId);
        });
}

void AnalyticsManager::FlushUserProperties(abstraction::IAnalyticsProcessor& processor) {
    Flush(
        AnalyticsPropertyCache, userProperties_, processor,
        [&](const CachedUserProperty& r) { processor.SetUserProperty(r.type, r.name, r.value); },
        [&](const CachedUserProperty& r) { processor.SetUserProperty(r.name, r.value); });
}

// Both copies must go. With only the key deleted, the next Hold would store the old records again;
// with only the vector cleared, the next run would load them.
void AnalyticsManager::ClearEventsCache() {
    CustomPlayerPrefs::DeleteKey(AnalyticsEventCache);
    events_.clear();
}
void AnalyticsManager::ClearConversionEventsCache() {
    CustomPlayerPrefs::DeleteKey(AnalyticsConversionEventCache);
    conversionEvents_.clear();
}
void AnalyticsManager::ClearImpressionEventsCache() {
    CustomPlayerPrefs::DeleteKey(AnalyticsImpressionEventCache);
    impressionEvents_.clear();
}
void AnalyticsManager::ClearUserPropertiesCache() {
    CustomPlayerPrefs::DeleteKey(AnalyticsPropertyCache);
    userProperties_.clear();
}

// `types` has to name each back end whose records should survive, as the others are erased from
// memory and store alike. A list that loses nothing is not rewritten.
void AnalyticsManager::ValidateCacheForTypes(const std::vector<ioc::Type>& types) {
    RemoveTypesNotIn(AnalyticsEventCache, events_, types);
    RemoveTypesNotIn(AnalyticsImpressionEventCache, impressionEvents_, types);
    RemoveTypesNotIn(AnalyticsConversionEventCache, conversionEvents_, types);
    RemoveTypesNotIn(AnalyticsPropertyCache, userProperties_, types);
}

}  // namespace modules::analytics
