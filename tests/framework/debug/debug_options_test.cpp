/*
 * Checks the debug options from a single option up to the list panel that shows them. Open writes
 * the templates, makes an application of the chosen build, binds the registries and the router,
 * and starts the container; Settings and Router go through that application, so a test opens it
 * first. An option passes a new value to its callback and to the stored settings, and Init takes
 * it back from there. The router hands options to the registries in the developer's build and
 * drops them in the player's, and the panel makes its rows from what was kept.
 */
#include "framework/debug/debug_options.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/assets/resources.h"
#include "engine/core/files.h"
#include "engine/platform/application.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"
#include "framework/debug/debug_application.h"
#include "framework/debug/debug_components.h"
#include "support/log_capture.h"
#include "support/temporary_folder.h"

namespace Kestrova::Vortane::Framework {
namespace {

/// A headless application of either build, with the three registries bound and a list template of sliders whose
/// rows are 100 high.
class DebugOptionsTest : public testing::Test {
protected:
    // May be called again in one test, over the same folder, once the earlier application has been
    // reset.
    void Open(Engine::Identity identity) {
        Engine::WriteFile(folder / "content" / "Row.json", R"({"name": "Row", "components": [
            {"type": "RectTransform", "sizeDelta": [0, 100]}, {"type": "RuntimeOptionView", "slider": "#slider",
             "optionValue": "#value"}],
          "children": [{"name": "Slider", "id": "slider", "components": [{"type": "RectTransform"}, {"type": "Slider"}]},
                       {"name": "Value", "id": "value", "components": [{"type": "RectTransform"}, {"type": "Text"}]}]})");
        // The panel names itself as its panelRect, so it is its own rect that grows, starting from
        // a height of 20. The footer is its only child until rows are made.
        Engine::WriteFile(folder / "content" / "List.json", R"({"name": "List", "id": "list", "components": [
            {"type": "RectTransform", "sizeDelta": [0, 20]},
            {"type": "RuntimeOptionsPanel", "optionView": "Row", "panelRect": "#list", "footer": "#footer"}],
          "children": [{"name": "Footer", "id": "footer", "components": [{"type": "RectTransform"}]}]})");
        application = MakeDebugApplication(folder, identity);
        Engine::Container& container = application->GetContainer();
        container.Bind<RuntimeOptions>();
        container.Bind<ToggleOptions>();
        container.Bind<InvokableOptions>();
        container.Bind<DebugOptionsRouter>();
        container.Start();
    }

    Engine::StoredSettings& Settings() { return application->GetSettings(); }
    DebugOptionsRouter& Router() { return application->GetContainer().Resolve<DebugOptionsRouter>(); }

    /// "Time Scale" as the panel registers it, noting every value it reports.
    std::shared_ptr<RuntimeOption> TimeScale() {
        auto option = std::make_shared<RuntimeOption>();
        option->Name = "Time Scale";
        option->Min = 0.0F;
        option->Max = 3.0F;
        option->Default = 1.0F;
        // Options from several calls write into the same list, so a test that cares for the exact
        // reports clears it first.
        option->OnValueChanged = [this](float value) { reported.push_back(value); };
        return option;
    }

    Engine::Testing::LogCapture log;
    Engine::Testing::TemporaryFolder folder;
    std::unique_ptr<Engine::Application> application;
    std::vector<float> reported;
};

TEST_F(DebugOptionsTest, ARuntimeOptionClampsEveryValueItIsGivenOrFindsStoredReportsItAndStoresIt) {
    Open(Engine::Identity::Developer());
    struct Case {
        float min, max, given, kept;
    };
    // With bounds 0 to 3, a given 5 is cut to 3 and 2.5 passes unchanged; with bounds 0.01 to 1, a
    // given 0 is raised to 0.01.
    for (const Case& each : {Case{0, 3, 5, 3}, Case{0.01F, 1, 0, 0.01F}, Case{0, 3, 2.5F, 2.5F}}) {
        RuntimeOption option;
        option.Name = "Option";
        option.Min = each.min;
        option.Max = each.max;
        option.OnValueChanged = [this](float value) { reported.push_back(value); };
        reported.clear();
        option.UpdateWith(each.given);
        EXPECT_FLOAT_EQ(option.Value, each.kept) << each.given;
        // One update makes exactly one report, and it carries the clamped value, not the given
        // one.
        EXPECT_EQ(reported, std::vector<float>{each.kept}) << each.given;
        EXPECT_FLOAT_EQ(Settings().GetFloat("Option"), each.kept) << "stored without a prefix";
    }

    // Written straight to the settings, past the clamping of UpdateWith, so Init has to bring 7
    // down to the maximum of 3 itself.
    Settings().SetFloat("Time Scale", 7.0F);
    const std::shared_ptr<RuntimeOption> stored = TimeScale();
    // The list still holds 2.5 from the last case above.
    reported.clear();
    stored->Init();
    EXPECT_FLOAT_EQ(stored->Value, 3.0F) << "a stored value out of bounds is clamped";
    EXPECT_EQ(reported, std::vector<float>{3.0F});
}

TEST_F(DebugOptionsTest, AToggleStartsFromItsDefaultWithoutAStoredValueAndReadsOnlyOneAsOn) {
    Open(Engine::Identity::Developer());
    std::vector<bool> heard;
    ToggleOption toggle;
    toggle.Name = "Visible debug button";
    toggle.Default = true;
    toggle.OnValueChanged = [&heard](bool value) { heard.push_back(value); };
    toggle.Init();
    EXPECT_TRUE(toggle.Value);
    // The fallback of -1 tells a missing key from a stored 0.
    EXPECT_EQ(Settings().GetInt("Visible debug button", -1), 1) << "the default is stored at once";

    // Neither 0 nor 1: a toggle that took any non-zero number as on would come out true here. Init
    // reads it as off and writes 0 back over the 2.
    Settings().SetInt("Visible debug button", 2);
    toggle.Init();
    EXPECT_FALSE(toggle.Value);
    EXPECT_EQ(heard, (std::vector<bool>{true, false}));
    EXPECT_EQ(Settings().GetInt("Visible debug button", -1), 0);
}

TEST_F(DebugOptionsTest, ThePlayersBuildKeepsNoOptionAndNeverTouchesItsValueWhileTheDevelopersInitialisesIt) {
    for (const bool developer : {false, true}) {
        Open(developer ? Engine::Identity::Developer() : Engine::Identity::Player());
        // Both rounds share one folder, so stored values are cleared for HasKey to speak of this
        // round alone.
        Settings().DeleteAll();
        reported.clear();
        Router().AddOption(TimeScale());
        auto toggle = std::make_shared<ToggleOption>();
        toggle->Name = "Interstitials enabled";
        Router().AddOption(toggle);
        Router().AddOption(std::make_shared<InvokableOption>());

        Engine::Container& container = application->GetContainer();
        const std::size_t kept = developer ? 1 : 0;
        EXPECT_EQ(container.Resolve<RuntimeOptions>().Options.size(), kept) << developer;
        EXPECT_EQ(container.Resolve<ToggleOptions>().Options.size(), kept) << developer;
        EXPECT_EQ(container.Resolve<InvokableOptions>().Options.size(), kept) << developer;
        // Nothing is stored at this point, so in the developer's build adding the option
        // initialises it to its default and reports 1.0 once. In the player's build the callback
        // is not called at all.
        EXPECT_EQ(reported, developer ? std::vector<float>{1.0F} : std::vector<float>{}) << developer;
        EXPECT_EQ(Settings().HasKey("Time Scale"), developer);
        EXPECT_EQ(Settings().HasKey("Interstitials enabled"), developer);
        // The first application is let go before the next round opens another one over the same
        // folder.
        application.reset();
    }
}

TEST_F(DebugOptionsTest, AListWithoutOptionsLeavesNoObjectBehind) {
    Open(Engine::Identity::Player());
    // The player's router drops the option, which is what leaves the list below empty.
    Router().AddOption(TimeScale());
    Engine::Resources::LoadTemplate<RuntimeOptionsPanel>("List").Instantiate();
    application->RunFrame();
    EXPECT_EQ(application->GetWorld().FindComponent<RuntimeOptionsPanel>(), nullptr);
    // The list and its footer each carry a RectTransform, so finding none shows that both are
    // gone.
    EXPECT_EQ(application->GetWorld().FindComponent<Engine::RectTransform>(), nullptr) << "the footer went with it";
}

TEST_F(DebugOptionsTest, AListMakesARowPerOptionGrowsByTheirHeightAndResetsThemToTheirDefaults) {
    Open(Engine::Identity::Developer());
    Router().AddOption(TimeScale());
    // Only the name and the bounds are changed; the default of 1.0 and the callback stay as
    // TimeScale set them.
    auto alpha = TimeScale();
    alpha->Name = "Panel alpha";
    alpha->Min = 0.01F;
    alpha->Max = 1.0F;
    Router().AddOption(alpha);

    auto& list = Engine::Resources::LoadTemplate<RuntimeOptionsPanel>("List").Instantiate();
    application->RunFrame();
    ASSERT_EQ(list.GetViews().size(), 2U);
    // The panel's own 20 plus two rows of 100 each.
    EXPECT_FLOAT_EQ(list.panelRect->GetSizeDelta().y, 220.0F);
    EXPECT_EQ(list.GetObject().GetChild(2).GetName(), "Footer") << "the footer goes after the rows";

    // The cast holds because the options added here are runtime options, whose row template
    // carries a RuntimeOptionView. The first row belongs to "Time Scale", which was added first,
    // hence its limits of 0 and 3.
    auto& row = static_cast<RuntimeOptionView&>(*list.GetViews()[0]);
    EXPECT_FLOAT_EQ(row.slider->GetMinValue(), 0.0F);
    EXPECT_FLOAT_EQ(row.slider->GetMaxValue(), 3.0F);
    row.slider->SetValue(2.5F);
    // Moving the slider reaches the option, the text with two decimals, and the stored settings.
    EXPECT_EQ(row.optionValue->GetText(), "2.50");
    EXPECT_FLOAT_EQ(Settings().GetFloat("Time Scale"), 2.5F);

    list.Reset();
    // The row still points to the same option, so the reset shows both in its value and in the
    // text beside the slider.
    EXPECT_FLOAT_EQ(row.Option->Value, 1.0F);
    EXPECT_EQ(row.optionValue->GetText(), "1.00");
    EXPECT_FLOAT_EQ(Settings().GetFloat("Panel alpha"), 1.0F);
}

}  // namespace
}  // namespace Kestrova::Vortane::Framework
