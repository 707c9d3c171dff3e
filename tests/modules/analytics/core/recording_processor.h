#pragma once

#include <set>
#include <string>
#include <vector>

#include "desktop/standins/platform/native_library_stand_in.h"
#include "modules/analytics/core/analytics_core_types.h"
#include "modules/analytics/core/analytics_manager.h"
#include "modules/framework/abstraction/contracts_analytics.h"
#include "modules/framework/ioc/services.h"
#include "modules/platform/native_library.h"

namespace modules::analytics::testing {

namespace abstraction = general::abstraction;
namespace ioc = general::ioc;

// Two back-end classes for typed calls.
struct BackEndA {
    // The name set here is the text that Record puts after the "@" of a typed call.
    static void Describe(engine::TypeBuilder<BackEndA>& type) { type.Name("Tests.BackEndA"); }
};
struct BackEndB {
    static void Describe(engine::TypeBuilder<BackEndB>& type) { type.Name("Tests.BackEndB"); }
};

// A processor that writes down each call it gets, one line each ("event first", "event@Tests.BackEndA first"), and
// has the back ends that a test gives it.
class RecordingProcessor final : public abstraction::IAnalyticsProcessor {
public:
    std::vector<std::string> calls;
    // Only HasService consults this set. A typed call is recorded whether or not its type is in
    // it.
    std::set<ioc::Type> available;
    // The parameters of each untyped event, in order.
    std::vector<abstraction::EventParameters> eventParameters;

    engine::Signal<general::services_initialization::InitializationStatus>& onInitialized() override {
        return initialized_;
    }
    // The list of services is ignored and no status is raised. A test that needs the initialized
    // signal has to raise it through the reference from onInitialized.
    void Initialize(std::vector<std::shared_ptr<abstraction::IAnalyticsService>>) override {}
    // Returns null even for a type in the available set, so the two lookups can disagree.
    std::shared_ptr<abstraction::IAnalyticsService> GetService(ioc::Type) override { return nullptr; }
    bool HasService(ioc::Type type) override { return available.contains(type); }

    void SendEvent(const std::string& name, const abstraction::EventParameters& parameters) override {
        // Typed events, conversions and properties add nothing here, so an index into this list
        // matches one into calls only while untyped events alone were sent.
        eventParameters.push_back(parameters);
        // The null becomes an empty type, which makes Record leave out the "@" part.
        Record("event", nullptr, name, Text(parameters));
    }
    void SendEvent(ioc::Type type, const std::string& name, const abstraction::EventParameters& parameters) override {
        Record("event", type, name, Text(parameters));
    }
    void SendConversionEvent(const std::string& name, const abstraction::ConversionParameters& parameters) override {
        Record("conversion", nullptr, name, Text(parameters));
    }
    void SendConversionEvent(ioc::Type type, const std::string& name,
                             const abstraction::ConversionParameters& parameters) override {
        Record("conversion", type, name, Text(parameters));
    }
    void SendImpressionEvent(const std::string& name, const std::string& data, const std::string& unit, float revenue,
                             const std::string& session) override {
        Record("impression", nullptr, name, Impression(data, unit, revenue, session));
    }
    void SendImpressionEvent(ioc::Type type, const std::string& name, const std::string& data, const std::string& unit,
                             float revenue, const std::string& session) override {
        Record("impression", type, name, Impression(data, unit, revenue, session));
    }
    void SetUserProperty(const std::string& name, const std::string& value) override {
        Record("property", nullptr, name, value);
    }
    void SetUserProperty(ioc::Type type, const std::string& name, const std::string& value) override {
        Record("property", type, name, value);
    }

    // "a=1,b=x"; conversion values show their kind: i:1, d:0.5, s:x, b:1, null.
    static std::string Text(const abstraction::EventParameters& parameters) {
        std::string text;
        for (const auto& [name, value] : parameters) text += (text.empty() ? "" : ",") + name + "=" + value;
        return text;
    }
    static std::string Text(const abstraction::ConversionParameters& parameters) {
        std::string text;
        for (const auto& [name, value] : parameters) {
            text += (text.empty() ? "" : ",") + name + "=";
            if (std::holds_alternative<std::monostate>(value)) text += "null";
            // A bool is promoted to int, so true reads "b:1" and false "b:0". The variant holds
            // one alternative at a time, so just one of these checks adds text.
            if (const auto* v = std::get_if<bool>(&value)) text += "b:" + std::to_string(*v);
            if (const auto* v = std::get_if<std::int64_t>(&value)) text += "i:" + std::to_string(*v);
            if (const auto* v = std::get_if<double>(&value)) text += "d:" + std::to_string(*v);
            if (const auto* v = std::get_if<std::string>(&value)) text += "s:" + *v;
        }
        return text;
    }

private:
    static std::string Impression(const std::string& data, const std::string& unit, float revenue,
                                  const std::string& session) {
        // The bars stay even when the strings are empty, so an impression's detail is never empty.
        return data + "|" + unit + "|" + std::to_string(revenue) + "|" + session;
    }
    void Record(const char* kind, ioc::Type type, const std::string& name, const std::string& detail) {
        std::string line = kind;
        if (type) line += "@" + type->name();
        line += " " + name;
        if (!detail.empty()) line += " " + detail;
        calls.push_back(line);
    }

    engine::Signal<general::services_initialization::InitializationStatus> initialized_;
};

// The device's native library for the whole test program, as the platform modules reach it.
inline desktop::standins::NativeLibraryStandIn& Device() {
    // The static runs its initializer once, on the first call, so nothing is installed until some
    // test calls Device. The shared pointer then keeps the object alive for the returned
    // reference.
    static const auto device = [] {
        auto made = std::make_shared<desktop::standins::NativeLibraryStandIn>(nullptr);
        platform::NativeLibrary::Install(made);
        return made;
    }();
    return *device;
}

// The locator keeps the manager it found for the process, so the tests of one program share one manager over one
// recording processor, registered on first use.
inline RecordingProcessor& LocatorProcessor() {
    static const auto processor = [] {
        RegisterAnalyticsCoreTypes(engine::Types());
        auto recording = std::make_shared<RecordingProcessor>();
        // The factory hands the manager this very processor, so what the manager forwards can be
        // read from the reference that the function returns.
        auto manager = std::make_shared<AnalyticsManager>([recording] { return recording; });
        general::Services::CreateServiceSingleton<abstraction::IAnalyticsManager, AnalyticsManager>(manager);
        return recording;
    }();
    // Recorded lines pile up across tests, so a test should clear calls or compare only what it
    // added.
    return *processor;
}

}  // namespace modules::analytics::testing
