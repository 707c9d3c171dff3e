#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/types/type_builder.h"

namespace modules::adjust {

// An event name and the attribution SDK's token for it.
struct EventTokenStruct {
    std::string eventName;
    std::string eventToken;

    static void Describe(engine::TypeBuilder<EventTokenStruct>& type);
};

// The attribution SDK's settings, one asset named after the type: the application's token and the table that turns
// event names into the SDK's event tokens. Only events named there reach the SDK. An empty instance serves without
// the asset.
class KvAdjustSettings {
public:
    const std::string& AppToken() const { return appToken; }
    bool IsDesignedForFamilies() const { return isDesignedForFamilies; }
    const std::string& UniversalLinkURLSchemes() const { return universalLinkURLSchemes; }
    const std::string& UniversalLinkAssociatedDomains() const { return universalLinkAssociatedDomains; }
    // Built from the list on first use; a name listed twice keeps its first token, with an error.
    const std::map<std::string, std::string>& EventTokens() const;

    std::string appToken;
    bool isDesignedForFamilies = false;
    std::vector<EventTokenStruct> eventTokenList;
    std::string universalLinkURLSchemes;
    std::string universalLinkAssociatedDomains;

    static void Describe(engine::TypeBuilder<KvAdjustSettings>& type);

private:
    mutable std::optional<std::map<std::string, std::string>> eventTokens_;
};

}  // namespace modules::adjust
