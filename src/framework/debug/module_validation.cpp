/*
 * Turns the results of the modules' start-up checks into rows on the debug panel and a pulse
 * beside its button. In a debug build DebugModuleVerifier::Initialize copies the results into its
 * own list; it must have run before the Start of the two components, which read it once and do not
 * watch for changes. ModuleValidation::Start makes and fills one VerificationView per entry, then
 * leaves the sizing to a routine that waits a frame. ValidationIndicator reads just the overall
 * verdict and hides itself when that is good.
 */
#include "framework/debug/module_validation.h"

#include <algorithm>
#include <cmath>

#include "engine/async/waits.h"
#include "engine/platform/application.h"
#include "engine/scene/type_registry.h"
#include "engine/scene/world.h"
#include "engine/tween/tween.h"

namespace Kestrova::Vortane::Framework {

MessageSeverity Verification::GetSeverity() const {
    MessageSeverity worst = MessageSeverity::Log;
    if (messages) {
        for (const VerificationMessage& message : *messages) {
            // Comparing with std::max relies on MessageSeverity declaring its values from the
            // mildest, Log, up to the gravest.
            worst = std::max(worst, message.severity);
        }
    }
    return worst;
}

void DebugModuleVerifier::Initialize() {
    if (Engine::Application::Current().GetIdentity().IsDebug()) {
        ConvertToVerification(holder->GetModules(), *verifier);
    }
}

void DebugModuleVerifier::ConvertToVerification(std::span<const std::unique_ptr<IModuleInstaller>> modules,
                                                const ModulesVerifier& results) {
    const auto& found = results.GetModuleVerification();
    std::vector<Verification> listed;
    for (const std::unique_ptr<IModuleInstaller>& module : modules) {
        // HasOwnChecks belongs to ModuleInstaller, so an installer that implements the interface
        // some other way, like a null entry, casts to null and is left out.
        const auto* installer = dynamic_cast<const ModuleInstaller*>(module.get());
        if (installer == nullptr || !installer->HasOwnChecks()) {
            continue;
        }
        const std::string name = module->GetName();
        const auto result = std::ranges::find(found, name, &std::pair<std::string, ModuleVerificationResult>::first);
        listed.push_back(result != found.end() ? Verification::HasErrors(name, result->second.GetMessages())
                                               : Verification::Valid(name));
    }
    verifications.clear();
    // Two passes keep the module order inside each group: with A and C silent and B and D
    // reporting, A, B, C, D becomes B, D, A, C. A result whose message list is empty counts as
    // silent here.
    for (const bool withMessages : {true, false}) {
        for (const Verification& each : listed) {
            if (each.HasMessages() == withMessages) {
                verifications.push_back(each);
            }
        }
    }
    // The verdict comes from the whole result set, not from the list above, which leaves out
    // modules without checks of their own.
    valid = results.AreModulesValid();
}

std::optional<Engine::Color> VerificationView::ColorOf(MessageSeverity severity) const {
    const auto found = std::ranges::find(colors, severity, &VerificationColor::severity);
    return found != colors.end() ? std::optional(found->color) : std::nullopt;
}

void VerificationView::Init(const Verification& verification) {
    const MessageSeverity severity = verification.GetSeverity();
    if (nameText) {
        // Shows what follows the last dot, so "Nimbrel.DebugPanel" reads "DebugPanel"; a name
        // without a dot is shown whole.
        const std::size_t dot = verification.module.rfind('.');
        nameText->SetText(dot == std::string::npos ? verification.module : verification.module.substr(dot + 1));
        // A severity without an entry in colors leaves the text in the colour it already has.
        if (const std::optional<Engine::Color> color = ColorOf(severity)) {
            nameText->color = *color;
        }
    }
    // All icons go off first, so that at most one is lit afterwards; a severity without an image
    // leaves the row with none.
    for (const VerificationImage& each : images) {
        if (each.image) {
            each.image->GetObject().SetActive(false);
        }
    }
    if (const auto shown = std::ranges::find(images, severity, &VerificationImage::severity);
        shown != images.end() && shown->image) {
        shown->image->GetObject().SetActive(true);
    }
    if (!verification.HasMessages() || !messageText) {
        return;
    }
    std::string text;
    for (const VerificationMessage& message : *verification.messages) {
        // Rich text wants the colour without its alpha.
        text += "<color=" + ColorOf(message.severity).value_or(Engine::Color::White()).ToHex().substr(0, 7) + ">" +
                message.message + "\n";
    }
    // Drops the line break after the last message. The early return above guarantees at least one
    // message, so the text is not empty here.
    text.pop_back();
    messageText->SetText(text);
}

float VerificationView::Resize() {
    auto* rect = GetObject().GetComponent<Engine::RectTransform>();
    if (rect == nullptr || !messageText) {
        return 0.0F;
    }
    auto* label = messageText->GetObject().GetComponent<Engine::RectTransform>();
    if (label != nullptr && !messageText->GetText().empty()) {
        // The label takes its text's height at the width that the list has given the row by now.
        label->SetSizeDelta({label->GetSizeDelta().x, messageText->GetPreferredSize().y});
    }
    // The label's distance from the row's origin plus its own height: a label at y = -40 that is
    // 60 high makes the row 100 high. Taking the absolute value lets the offset count although it
    // points downwards.
    const float height =
        std::abs(messageText->GetTransform().GetLocalPosition().y) + (label != nullptr ? label->GetSize().y : 0.0F);
    rect->SetSizeDelta({rect->GetSizeDelta().x, height});
    return height;
}

void ModuleValidation::Start() {
    for (const Verification& verification : verifier->GetVerifications()) {
        VerificationView& view = verificationViewPrefab.Instantiate({.parent = &GetObject()});
        view.Init(verification);
        views.emplace_back(view);
    }
    // The rows were added after the footer, so it is moved back to the end.
    if (footer) {
        footer->GetObject().SetAsLastSibling();
    }
    ResizeNextFrame();
}

// Waits one frame so that the layout has set the rows' widths, on which the wrapped height of
// their text depends. Sizing them straight from Start would measure the text at a width that is
// not final.
Engine::Routine ModuleValidation::ResizeNextFrame() {
    co_await Engine::NextFrame();
    float height = 0.0F;
    for (const Engine::Ref<VerificationView>& view : views) {
        height += view->Resize();
    }
    // Spacing lies between rows only: rows of 100, 50 and 70 with a spacing of 10 give 220 + 2 *
    // 10 = 240. The check for an empty list also keeps the unsigned size() - 1 from wrapping
    // round.
    if (!views.empty() && layoutGroup) {
        height += layoutGroup->spacing * static_cast<float>(views.size() - 1);
    }
    if (panelRect) {
        panelRect->SetSizeDelta({panelRect->GetSizeDelta().x, height});
        // Taking the list out and back makes the page's layout fit it again; it goes back to the place it had, or it
        // would come back last, below the page's other lines.
        Engine::Object& list = panelRect->GetObject();
        Engine::Object* parent = list.GetParent();
        if (parent != nullptr && parent->GetParent() != nullptr) {
            const int place = GetObject().GetSiblingIndex();
            list.SetParent(parent->GetParent(), false);
            list.SetParent(parent, false);
            list.SetSiblingIndex(place);
        }
    }
}

void ValidationIndicator::Start() {
    if (verifier->AreModulesValid()) {
        GetObject().SetActive(false);
        return;
    }
    lastTabIndexProvider->SetLastIndex(ValidationTabIndex);
    if (debugButton) {
        // The listener is held by the button and may outlive this component, so it keeps a Ref and
        // looks it up at each click instead of capturing this.
        debugButton->onClick.AddListener([self = Engine::Ref<ValidationIndicator>(*this)] {
            if (ValidationIndicator* indicator = self.Get()) {
                indicator->GetObject().SetActive(false);
            }
        });
    }
    // Relative means that the amount is added to the present scale: with the defaults, a scale of
    // 1 swells to 1.2 in half a second and shrinks back in the next.
    Engine::Tween::Scale(GetTransform(), Engine::Vector3(scaleAmount), duration)
        .SetRelative()
        .SetLoops(-1, Engine::LoopType::Yoyo);
}

void AddModuleValidationTypes(Engine::TypeRegistry& registry) {
    registry.Add<VerificationView>().Add<ModuleValidation>().Add<ValidationIndicator>();
}

}  // namespace Kestrova::Vortane::Framework
