#pragma once

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/base/scoped_install.h"
#include "engine/resources/register_types.h"
#include "engine/resources/resources.h"
#include "engine/types/type_registry.h"
#include "game/data/data_types.h"
#include "tests/game/support/service_test.h"
#include "tests/support/source_folder.h"

namespace testsupport {

// The shipped content, read as the game reads it, over a fresh settings store: what the tests of the configuration
// assets stand on. A test registers the asset families it reads in its own constructor.
class ShippedContentTest : public ServiceTest {
protected:
    ShippedContentTest() {
        engine::RegisterResourceTypes(engine::Types());
        game::RegisterDataTypes(engine::Types());
    }

    engine::Resources resources_{testsupport::SourceFolder() / "content"};
    engine::ScopedInstall<engine::Resources*> resourcesInstalled_{&engine::Resources::SetCurrent, &resources_};
};

}  // namespace testsupport
