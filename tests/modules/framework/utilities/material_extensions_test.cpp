/*
 * Runs a table of four materials through the lightmap helpers to pin which slot a new lightmap
 * lands in: the lightmap slot when that is set, otherwise the ambient occlusion slot, otherwise
 * none.
 */
#include "modules/framework/utilities/material_extensions.h"

#include <gtest/gtest.h>

#include "engine/render/material.h"

namespace modules::general {
namespace {

TEST(MaterialExtensionTest, TheLightmapComesBeforeTheAmbientOcclusionAndNeitherIsLeftAlone) {
    constexpr engine::ImageId kOld = 1, kNew = 2;
    struct Case {
        bool lightmap, ao;
        std::optional<engine::ImageId> lightmapAfter, aoAfter;
    };
    for (const Case& c : {Case{true, false, kNew, std::nullopt}, Case{false, true, std::nullopt, kNew},
                          Case{true, true, kNew, kOld}, Case{false, false, std::nullopt, std::nullopt}}) {
        engine::Material material("Ground");
        if (c.lightmap) material.SetTexture(MaterialExtension::LIGHTMAP_KEY, kOld);
        if (c.ao) material.SetTexture(MaterialExtension::AO_KEY, kOld);
        EXPECT_EQ(MaterialExtension::IsAOMaterial(material), c.ao);
        // Both slots start with the same image, so the preference shows only in the write below:
        // with both set, the lightmap turns to kNew while the occlusion stays kOld.
        EXPECT_EQ(MaterialExtension::GetLightmapTexture(material),
                  (c.lightmap || c.ao) ? std::optional<engine::ImageId>(kOld) : std::nullopt);
        MaterialExtension::SetLightmapTexture(material, kNew);
        EXPECT_EQ(material.texture(MaterialExtension::LIGHTMAP_KEY), c.lightmapAfter);
        EXPECT_EQ(material.texture(MaterialExtension::AO_KEY), c.aoAfter);
    }
}

}  // namespace
}  // namespace modules::general
