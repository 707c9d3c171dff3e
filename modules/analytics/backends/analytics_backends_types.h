#pragma once

namespace engine {
class TypeRegistry;
}

namespace modules::analytics {

// Describes the analytics and attribution back ends, their settings assets, the facades that the privacy service
// finds by name and the ad-revenue A/B data.
void RegisterAnalyticsBackendsTypes(engine::TypeRegistry& types);

}  // namespace modules::analytics
