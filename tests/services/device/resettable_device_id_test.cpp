/*
 * Checks that a device id is created once, survives restarts and is replaced when the stored one
 * is unusable. Each start builds a new application over the same data folder, so whatever carries
 * over must have gone through the settings. Within a start, the id has to be created or loaded
 * before its value is read.
 */
#include "services/device/resettable_device_id.h"

#include <memory>
#include <optional>

#include <gtest/gtest.h>

#include "engine/core/files.h"
#include "engine/inject/container.h"
#include "engine/platform/application.h"
#include "support/temporary_folder.h"

namespace Kestrova::Vortane::Services {
namespace {

/// The device id of one start of the application over a data folder that lasts from start to start.
class DeviceIdTest : public testing::Test {
protected:
    /// Starts over the data, with `stored` under the id's key first when given, and gives the id of that start.
    std::string Start(std::optional<std::string> stored = std::nullopt) {
        // Ends the previous application before another opens the same data folder.
        application.reset();
        Engine::WriteFile(folder / "content" / "Scenes" / "Empty.json", R"({"roots": []})");
        application = std::make_unique<Engine::Application>(Engine::ApplicationOptions{
            .contentFolder = folder / "content",
            .dataFolder = folder / "data",
            .seed = 1,
            .clock = Engine::ClockKind::Virtual,
        });
        if (stored) {
            // Has to come before CreateOrLoad, which decides from the stored text. A blank
            // `stored` is still written, whereas nullopt leaves the data as the last start left
            // it.
            application->GetSettings().SetString(ResettableDeviceId::storedKey, *stored);
        }
        Engine::Container& container = application->GetContainer();
        DeviceIdentificationInstaller().Install(container);
        container.Start();
        container.Resolve<IDeviceIdCreator>().CreateOrLoad();
        return container.Resolve<ResettableDeviceId>().GetValue();
    }

    // The form is two lower-case hexadecimal digits, a hyphen and thirty more digits: 2 + 1 + 30 =
    // 33 characters. A wrong length ends this helper but not the calling test.
    static void ExpectNewForm(const std::string& id) {
        ASSERT_EQ(id.size(), 33U) << id;
        for (std::size_t i = 0; i < id.size(); ++i) {
            if (i == 2) {
                EXPECT_EQ(id[i], '-') << id;
            } else {
                EXPECT_TRUE((id[i] >= '0' && id[i] <= '9') || (id[i] >= 'a' && id[i] <= 'f')) << id;
            }
        }
    }

    Engine::Testing::TemporaryFolder folder;
    std::unique_ptr<Engine::Application> application;
};

TEST_F(DeviceIdTest, AnIdIsMadeOnceAndKeptFromStartToStart) {
    const std::string first = Start();
    ExpectNewForm(first);
    // Stored at once, not only as the application ends.
    EXPECT_EQ(application->GetSettings().GetString(ResettableDeviceId::storedKey), first);
    EXPECT_EQ(Start(), first);
    // Two ids made in a row must differ, so the fixed seed of the application does not make them
    // equal.
    EXPECT_NE(DeviceIdCreator::NewId(), DeviceIdCreator::NewId());
}

TEST_F(DeviceIdTest, ABlankOrMarkedStoredIdIsReplacedAndAnyOtherIsUsedAsItStands) {
    // The third id is marked by its leading "!". The last one lacks the form of a new id and is
    // kept all the same, so the form is not checked on loading.
    const struct {
        std::string_view stored;
        bool replaced;
    } cases[] = {
        {"", true},
        {"   ", true},
        {"!3f-0a1b2c3d4e5f60718293a4b5c6d7e8f9", true},
        {"not-made-here", false},
    };
    for (const auto& test : cases) {
        // Overwrites what the previous case stored, so the cases can share one folder.
        const std::string id = Start(std::string(test.stored));
        if (test.replaced) {
            ExpectNewForm(id);
            // This second start passes nothing to store, so an equal id can only have come from
            // the data folder.
            EXPECT_EQ(Start(), id) << "the new id is stored in place of \"" << test.stored << "\"";
        } else {
            EXPECT_EQ(id, test.stored);
        }
    }
}

}  // namespace
}  // namespace Kestrova::Vortane::Services
