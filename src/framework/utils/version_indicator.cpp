/*
 * Writes prefix and version into the object's text once, on creation; an object without a text is
 * left alone.
 */
#include "framework/utils/version_indicator.h"

#include "engine/platform/identity.h"
#include "engine/scene/object.h"
#include "engine/ui/text.h"

namespace Kestrova::Vortane::Framework {

void VersionIndicator::Created() {
    if (auto* label = GetObject().GetComponent<Engine::Text>()) {
        label->SetText(prefix + Engine::GetVersion());
    }
}

}  // namespace Kestrova::Vortane::Framework
