/*
 * Makes the interface module available in two places: the container gets the shared UiBuilder and
 * Icons, and the type registry gets the components that templates and scenes hold.
 */
#include "framework/ui/ui_installer.h"

#include "engine/scene/type_registry.h"
#include "framework/ui/faders.h"
#include "framework/ui/icons.h"
#include "framework/ui/preview_window.h"
#include "framework/ui/ui_builder.h"
#include "framework/ui/widgets.h"

namespace Kestrova::Vortane::Framework {

void UiInstaller::InstallBindings() {
    GetContainer().Bind<UiBuilder>();
    GetContainer().Bind<Icons>();
}

// SmartHintButton is not in this list: its pure virtual methods mean that only derived classes can
// be instantiated.
void AddUiTypes(Engine::TypeRegistry& registry) {
    registry.Add<DefaultFader>()
        .Add<BottomUpFader>()
        .Add<RightLeftFader>()
        .Add<BumpCrossFader>()
        .Add<CloudsFader>()
        .Add<CloudsTransition>()
        .Add<UiBackground>()
        .Add<UiRoot>()
        .Add<InfoPopUp>()
        .Add<PreviewWindow>()
        .Add<PreviewWindowOpener>()
        .Add<AnimatedValue>()
        .Add<NotificationIcon>()
        .Add<OneClickButton>()
        .Add<SafeAreaScaler>()
        .Add<DefaultIcons>();
}

}  // namespace Kestrova::Vortane::Framework
