/*
 * Plays the consent flow inside a running game: each pass fires the signal that starts the flow,
 * looks for the consent window among the open ones and accepts it. The provider is asked before
 * the first pass and after the last, and its answer is carried out of the callback for a final
 * check.
 */
#include "services/consent/consent.h"

#include <gtest/gtest.h>

#include "engine/core/files.h"
#include "engine/core/text.h"
#include "engine/inject/container.h"
#include "engine/inject/signal_bus.h"
#include "framework/ui/ui_builder.h"
#include "support/temporary_folder.h"
#include "tools/dev/game_run.h"

namespace Kestrova::Vortane::Services {
namespace {

/// Accepting in the consent window stores the consent, for good, and a second window changes nothing; the consent
/// region is the mediation's geography.
TEST(Consent, AcceptingInTheWindowStoresTheConsent) {
    const Engine::Testing::TemporaryFolder folder;
    // Stays false if the callback stops early, since a failed ASSERT_NE returns from the lambda
    // alone and the test body goes on.
    bool accepted = false;
    Dev::Testing::RunGame(
        folder / "data", false,
        [&accepted](Engine::Container& container) {
            auto& provider = container.Resolve<IUserConsentProvider>();
            EXPECT_FALSE(provider.IsConsent());
            EXPECT_TRUE(provider.IsInGdprRegion()) << "the mediation has started and places the user there";
            auto& bus = container.Resolve<Engine::SignalBus>();
            for (int time = 0; time < 2; ++time) {
                bus.Fire(ConsentFlowStarting{});
                GdprWindow* window = nullptr;
                for (const Engine::Ref<Framework::Window>& open :
                     container.Resolve<Framework::UiBuilder>().GetCurrentWindows()) {
                    // Keeps the first match; the cast gives null for windows of other types.
                    window = window != nullptr ? window : dynamic_cast<GdprWindow*>(&*open);
                }
                ASSERT_NE(window, nullptr);
                window->Accept();
            }
            accepted = provider.IsConsent();
        },
        Engine::ParseJson(R"({"ads": {"geography": 1}})", "services"));
    EXPECT_TRUE(accepted);
}

}  // namespace
}  // namespace Kestrova::Vortane::Services
