#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/assets/template.h"
#include "engine/async/routine.h"
#include "engine/inject/contracts.h"
#include "engine/scene/component.h"
#include "engine/scene/injected.h"
#include "engine/scene/type_builder.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/layout.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "framework/core/app_context.h"
#include "framework/core/module_installer.h"
#include "framework/core/modules_verifier.h"
#include "framework/debug/debug_panel.h"

namespace Engine {
class TypeRegistry;
}  // namespace Engine

namespace Kestrova::Vortane::Framework {

/// What one module's own checks found at start-up.
struct Verification {
    std::string module;
    /// None for a module that verified without a word.
    std::optional<std::vector<VerificationMessage>> messages;

    static Verification HasErrors(std::string module, std::vector<VerificationMessage> messages) {
        return {std::move(module), std::move(messages)};
    }
    static Verification Valid(std::string module) { return {std::move(module), std::nullopt}; }

    bool HasMessages() const { return messages && !messages->empty(); }
    /// The highest severity among the messages, Log without any.
    MessageSeverity GetSeverity() const;
};

/// The modules' own checks as the debug panel lists them.
class IDebugModuleVerifier {
public:
    virtual ~IDebugModuleVerifier() = default;
    virtual bool AreModulesValid() const = 0;
    virtual const std::vector<Verification>& GetVerifications() const = 0;
};

/// Collects the start-up checks of the modules that have checks of their own. Only the developer's build fills it;
/// the player's build reports every module valid with an empty list.
class DebugModuleVerifier final : public IDebugModuleVerifier, public Engine::IInitializable {
public:
    static constexpr std::string_view VerifyMethod = "FindModuleErrors";

    static void Describe(Engine::TypeBuilder<DebugModuleVerifier>& type) {
        type.Inject(&DebugModuleVerifier::holder).Inject(&DebugModuleVerifier::verifier);
    }

    void Initialize() override;
    /// One verification per module with checks of its own, in module order, those with messages first.
    void ConvertToVerification(std::span<const std::unique_ptr<IModuleInstaller>> modules,
                               const ModulesVerifier& results);

    bool AreModulesValid() const override { return valid; }
    const std::vector<Verification>& GetVerifications() const override { return verifications; }

private:
    Engine::Injected<ContextInstallersHolder> holder;
    Engine::Injected<ModulesVerifier> verifier;
    bool valid = true;
    std::vector<Verification> verifications;
};

struct VerificationImage {
    static void Describe(Engine::TypeBuilder<VerificationImage>& type) {
        type.Field("severity", &VerificationImage::severity).Field("image", &VerificationImage::image);
    }

    MessageSeverity severity = MessageSeverity::Log;
    Engine::Ref<Engine::Image> image;
};

struct VerificationColor {
    static void Describe(Engine::TypeBuilder<VerificationColor>& type) {
        type.Field("severity", &VerificationColor::severity).Field("color", &VerificationColor::color);
    }

    MessageSeverity severity = MessageSeverity::Log;
    Engine::Color color = Engine::Color::White();
};

/// One module's row: its short name and an icon in the colour of its worst severity, and its messages, each in
/// the colour of its own.
class VerificationView final : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<VerificationView>& type) {
        type.Field("images", &VerificationView::images)
            .Field("nameText", &VerificationView::nameText)
            .Field("messageText", &VerificationView::messageText)
            .Field("colors", &VerificationView::colors);
    }

    void Init(const Verification& verification);
    /// Fits the row's height to the bottom of its message label, and gives it.
    float Resize();

    std::vector<VerificationImage> images;
    Engine::Ref<Engine::Text> nameText;
    Engine::Ref<Engine::Text> messageText;
    std::vector<VerificationColor> colors;

private:
    std::optional<Engine::Color> ColorOf(MessageSeverity severity) const;
};

/// The list of the modules' checks on a page of the panel.
class ModuleValidation final : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<ModuleValidation>& type) {
        type.Field("verificationViewPrefab", &ModuleValidation::verificationViewPrefab)
            .Field("footer", &ModuleValidation::footer)
            .Field("panelRect", &ModuleValidation::panelRect)
            .Field("layoutGroup", &ModuleValidation::layoutGroup)
            .Inject(&ModuleValidation::verifier);
    }

    const std::vector<Engine::Ref<VerificationView>>& GetViews() const { return views; }

    Engine::Template<VerificationView> verificationViewPrefab;
    Engine::Ref<Engine::Transform> footer;
    Engine::Ref<Engine::RectTransform> panelRect;
    Engine::Ref<Engine::ColumnLayoutGroup> layoutGroup;

protected:
    void Start() override;

private:
    Engine::Routine ResizeNextFrame();

    Engine::Injected<IDebugModuleVerifier> verifier;
    std::vector<Engine::Ref<VerificationView>> views;
};

/// A pulse beside the debug button while some module failed its checks, which makes the panel open on its fourth
/// tab, the modules' list.
class ValidationIndicator final : public Engine::Component {
public:
    static constexpr int ValidationTabIndex = 3;

    static void Describe(Engine::TypeBuilder<ValidationIndicator>& type) {
        type.Field("scaleAmount", &ValidationIndicator::scaleAmount)
            .Field("duration", &ValidationIndicator::duration)
            .Field("debugButton", &ValidationIndicator::debugButton)
            .Inject(&ValidationIndicator::verifier)
            .Inject(&ValidationIndicator::lastTabIndexProvider);
    }

    float scaleAmount = 0.2F;
    /// Seconds of each swell.
    float duration = 0.5F;
    Engine::Ref<Engine::Button> debugButton;

protected:
    void Start() override;

private:
    Engine::Injected<IDebugModuleVerifier> verifier;
    Engine::Injected<LastTabIndexProvider> lastTabIndexProvider;
};

/// Adds the described types of the modules' list, for data to name.
void AddModuleValidationTypes(Engine::TypeRegistry& registry);

}  // namespace Kestrova::Vortane::Framework
