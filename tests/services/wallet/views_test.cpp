/*
 * Runs the wallet's interface components inside a real headless application. The test fixture
 * writes a scene and a line prefab to a temporary folder, binds the wallet services, loads the
 * scene and then steps frames by hand. Tests change the wallet or fire signals, advance a few
 * frames and read the resulting texts, colours and object tree. Build has to come first in a test,
 * because the application and its container do not exist before it.
 */
#include <gtest/gtest.h>

#include "engine/core/files.h"
#include "engine/platform/application.h"
#include "engine/render/texture.h"
#include "engine/scene/type_registry.h"
#include "engine/scene/world.h"
#include "engine/ui/rect_transform.h"
#include "framework/flow/game_scene.h"
#include "services/wallet/wallet_debug.h"
#include "services/wallet/wallet_installer.h"
#include "services/wallet/wallet_views.h"
#include "support/temporary_folder.h"
#include "wallet_fixture.h"

namespace Kestrova::Vortane::Services {
namespace {

using Testing::Coin;
using Testing::CrystalFire;
using Testing::WalletFixture;

/// A headless application whose container holds the wallet, with the coin and the fire crystal registered unless
/// asked otherwise, and whose scene "Page" is written by the test.
class WalletViewsTest : public testing::Test {
protected:
    void Write(const std::string& path, std::string_view text) { Engine::WriteFile(folder / "content" / path, text); }

    // Sets everything up in dependency order: the content files before the application that reads
    // them, then the bindings, the currencies and the signal declarations, and last the scene
    // whose components use them all.
    void Build(std::string_view scene, bool registerCurrencies = true) {
        Write("Scenes/Page.json", scene);
        // The prefab that the debug page names as "Ui/Line". References such as "#label" point to
        // the component with that id, and the height of 40 enters the panel size checked below.
        Write("Ui/Line.json", R"({"name": "Line", "components": [{"type": "RectTransform", "sizeDelta": [300, 40]},
            {"type": "CurrencyDebugLine", "currencyIndicator": "#label", "field": "#field"}],
            "children": [{"name": "Label", "components": [{"type": "RectTransform"}, {"type": "Text", "id": "text"},
                           {"type": "DebugCurrencyIndicator", "id": "label", "counter": "#text"}]},
                         {"name": "Field", "components": [{"type": "RectTransform"}, {"type": "InputField", "id": "field"}]}]})");
        // The virtual clock and the fixed seed keep the frame-counting tests independent of the
        // machine's speed.
        application = std::make_unique<Engine::Application>(Engine::ApplicationOptions{
            .contentFolder = folder / "content",
            .dataFolder = folder / "data",
            .seed = 1,
            .clock = Engine::ClockKind::Virtual,
            .addTypes = [](Engine::TypeRegistry& registry) { AddWalletTypes(registry); },
        });
        Engine::Container& container = application->GetContainer();
        container.Bind<Engine::SignalBus>();
        container.Bind<ISaveScheduler>().FromInstance(scheduler);
        container.Bind<ISaveablesRegistry>().To<SaveablesRegistry>();
        container.Bind<WalletConfig>().FromInstance(std::make_unique<WalletConfig>());
        container.Bind<Wallet, IWallet>();
        container.Bind<IAccountFactory>().To<StrangeAccountFactory>();
        container.Bind<MoneyFactory>().FromInstance(factory);
        container.Bind<Framework::GameStartedAwaiter>();
        // Currencies are registered before the scene loads, since the debug page builds its lines
        // from the registered ones.
        if (registerCurrencies) {
            factory.Register<Coin>();
            factory.Register<CrystalFire>();
        }
        MoneyExt::SetFactory(&factory);
        auto& bus = container.Resolve<Engine::SignalBus>();
        bus.DeclareSignal<TransactionCompleted>();
        bus.DeclareSignal<Framework::GameSceneLoaded>();
        const Engine::SceneLoading loading = application->GetSceneLoader().LoadScene("Page");
        // Loading advances with the frames, so the loop has to run them itself until the scene is
        // there.
        while (!loading.IsDone()) {
            application->RunFrame();
        }
        Frames(1);
    }
    // The global pointer is cleared while the factory member is still alive; members are destroyed
    // only after this body.
    ~WalletViewsTest() override { MoneyExt::SetFactory(nullptr); }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            application->RunFrame();
        }
    }
    IWallet& GetWallet() { return application->GetContainer().Resolve<IWallet>(); }
    Engine::Object& Root(std::size_t index) { return application->GetWorld().FindScene("Page")->GetRoot(index); }

    // Members are destroyed in reverse order, so the application goes first, while the scheduler,
    // the factory and the folder it was given still exist.
    const Engine::Testing::TemporaryFolder folder;
    MoneyFactory factory;
    Testing::CountingScheduler scheduler;
    std::unique_ptr<Engine::Application> application;
};

constexpr std::string_view counterScene = R"({"roots": [{"name": "Counter", "components": [{"type": "RectTransform"},
    {"type": "Text", "id": "text"}, {"type": "CurrencyIndicator", "currencyName": "Coin", "counter": "#text"}]}]})";

TEST_F(WalletViewsTest, ACounterWaitsForTheGameThenCountsToEveryNewBalance) {
    Build(counterScene);
    // The money arrives before the game scene does, so the label must stay empty for 20 frames
    // although the balance is already 1500.
    GetWallet().Add(WalletFixture::Coins(1500), "Shop Reward");
    Engine::Object& counter = Root(0);
    const Engine::Text& label = *counter.GetComponent<Engine::Text>();
    const CurrencyIndicator& indicator = *counter.GetComponent<CurrencyIndicator>();
    Frames(20);
    EXPECT_EQ(label.GetText(), "") << "shows nothing before the game scene";

    application->GetContainer().Resolve<Engine::SignalBus>().Fire<Framework::GameSceneLoaded>();
    // Three frames in, the count is strictly between 0 and 1500, which shows that it runs over
    // time and does not jump. Fifteen frames in all are enough to finish it.
    Frames(3);
    EXPECT_GT(indicator.GetShownValue(), 0.0);
    EXPECT_LT(indicator.GetShownValue(), 1500.0);
    Frames(12);
    EXPECT_EQ(label.GetText(), "1.50k");

    // The balance goes from 1500 to 2500 and, in the middle of that count, down to 500. One frame
    // later the value must already be falling from what was shown, not starting again from an old
    // balance.
    GetWallet().Add(WalletFixture::Coins(1000), "Backpack");
    Frames(3);
    const double shown = indicator.GetShownValue();
    GetWallet().TrySpend(WalletFixture::Coins(2000), "Shop");
    Frames(1);
    EXPECT_LT(indicator.GetShownValue(), shown) << "the second count starts from the amount shown";
    // Fire crystals arrive while the coins are being counted; the coin label must ignore them and
    // still end at 500.
    GetWallet().Add(WalletFixture::Fire(9), "Backpack");
    Frames(15);
    EXPECT_EQ(label.GetText(), "500");
}

// The page sits between two siblings, so the tests can tell whether those are kept or removed
// along with it.
constexpr std::string_view pageScene = R"({"roots": [{"name": "Panel",
    "components": [{"type": "RectTransform", "id": "panel", "sizeDelta": [300, 100]}],
    "children": [{"name": "Before"},
                 {"name": "Page", "components": [{"type": "WalletDebug", "panelRect": "#panel", "linePrefab": "Ui/Line"}]},
                 {"name": "After"}]}]})";

TEST_F(WalletViewsTest, TheDebugPageHasALinePerCurrencyThatAddsAndTakesItsStoredAmount) {
    Build(pageScene);
    Engine::Object& page = *Root(0).FindChild("Page");
    const WalletDebug& debug = *page.GetComponent<WalletDebug>();
    ASSERT_EQ(debug.GetLines().size(), 2U);
    // The panel grows to fit its lines: 100 of its own plus two lines of 40 make 180.
    EXPECT_FLOAT_EQ(Root(0).GetComponent<Engine::RectTransform>()->GetSizeDelta().y, 180.0F);
    CurrencyDebugLine& line = *debug.GetLines()[0];
    EXPECT_EQ(line.GetKey(), "DebugCurrencyCoin");
    // With nothing stored beforehand, the line starts at 5000 and that amount is in the settings
    // at once.
    EXPECT_EQ(line.field->GetText(), "5000");
    EXPECT_EQ(application->GetSettings().GetInt("DebugCurrencyCoin"), 5000);
    EXPECT_EQ(line.currencyIndicator->counter->GetText(), "Coin : 0");

    std::vector<TransactionCompleted> seen;
    application->GetContainer().Resolve<Engine::SignalBus>().Subscribe<TransactionCompleted>(
        [&](const TransactionCompleted& signal) { seen.push_back(signal); });
    // The label follows within the call itself; no frame is run between Add and the check.
    line.Add();
    EXPECT_EQ(line.currencyIndicator->counter->GetText(), "Coin : 5.00k");
    line.Retrieve();
    // The first Retrieve takes the whole 5000, so the second finds too little and announces
    // nothing. Two signals are therefore expected from three calls.
    line.Retrieve();
    ASSERT_EQ(seen.size(), 2U);
    EXPECT_EQ(seen[0].Transaction.Info, "DebugCurrencyCoin");
    EXPECT_EQ(seen[1].Transaction.Type, TransactionType::Spend);
    EXPECT_EQ(GetWallet().GetAmountOf(Coin::SingleInstance()), Amount(0));

    // A negative entry is raised to 0, and the field is rewritten to show the amount in force.
    line.OnEndEdit("-5");
    EXPECT_EQ(line.GetCurrentInputAmount(), 0);
    EXPECT_EQ(line.field->GetText(), "0");
    line.OnEndEdit("12");
    // 4294967296 is 2 to the power of 32, one more than 32 bits can hold. Both this and a word
    // that is no number throw before anything changes, so 12 remains in the line and in the
    // settings.
    EXPECT_THROW(line.OnEndEdit("4294967296"), Engine::Error);
    EXPECT_THROW(line.OnEndEdit("many"), Engine::Error);
    EXPECT_EQ(line.GetCurrentInputAmount(), 12);
    EXPECT_EQ(application->GetSettings().GetInt("DebugCurrencyCoin"), 12);
}

TEST_F(WalletViewsTest, ADebugPageWithoutCurrenciesRemovesItselfAndItsNeighbours) {
    // No currency is registered, so there is nothing to list, and the panel goes from three
    // children to none.
    Build(pageScene, false);
    Frames(2);
    EXPECT_EQ(Root(0).GetChildCount(), 0U);
}

/// A price of 100 coins.
class FixedPrice final : public Engine::Component, public IHasPrice {
public:
    static void Describe(Engine::TypeBuilder<FixedPrice>& /*type*/) {}
    Money GetPrice() const override { return WalletFixture::Coins(100); }
};

TEST_F(WalletViewsTest, APriceIsGreenOnlyWhileTheWalletCanPayIt) {
    Build(R"({"roots": []})");
    Engine::Object& object = Engine::CreateObject("Price");
    // The object stays inactive while it is put together, so the indicator does not start before
    // its text is assigned and its dependencies are injected.
    object.SetActive(false);
    object.AddComponent<Engine::RectTransform>();
    Engine::Text& label = object.AddComponent<Engine::Text>();
    object.AddComponent<FixedPrice>();
    auto& indicator = object.AddComponent<PriceIndicator>();
    indicator.text = Engine::Ref<Engine::Text>(label);
    // The object is made in code and not loaded from a scene, so the test injects the indicator
    // itself.
    application->GetContainer().Inject(indicator);
    object.SetActive(true);
    // 99 is one coin short of the price, so the text is red. The single coin added below reaches
    // exactly 100, which already counts as payable.
    GetWallet().Add(WalletFixture::Coins(99), "Shop Reward");
    Frames(2);
    EXPECT_EQ(label.GetText(), "100$");
    EXPECT_EQ(label.GetColor(), Engine::Color(1.0F, 0.0F, 0.0F, 1.0F));
    GetWallet().Add(WalletFixture::Coins(1), "Shop Reward");
    Frames(1);
    EXPECT_EQ(label.GetColor(), Engine::Color(0.0F, 1.0F, 0.0F, 1.0F));
}

TEST(WalletIcons, AnIconIsFoundByTheCurrencysName) {
    WalletIcons icons;
    // The coin is placed second and the first icon is null, so a lookup that went by position
    // would not pass.
    icons.icons = {{"CrystalFire", nullptr}, {"Coin", Engine::Texture::Solid("coin", 255, 200, 0, 255)}};
    EXPECT_EQ(icons.IconByType(Coin::SingleInstance()), icons.icons[1].icon);
    // A currency without an entry throws; it does not yield a null icon as the fire crystal's
    // entry would.
    EXPECT_THROW((void)icons.IconByType(Testing::Pearl::SingleInstance()), Engine::Error);
}

}  // namespace
}  // namespace Kestrova::Vortane::Services
