/*
 * Registers the two concrete bars and the staged bar; ProgressBar itself is abstract and so is
 * left out.
 */
#include "toolkit/progress/progress_types.h"

#include "engine/scene/type_registry.h"
#include "toolkit/progress/staged_progress_bar.h"

namespace Kestrova::Vortane::Toolkit {

void AddProgressTypes(Engine::TypeRegistry& registry) {
    registry.Add<ImageFillProgressBar>();
    registry.Add<SizeDeltaProgressBar>();
    registry.Add<StagedProgressBar>();
}

}  // namespace Kestrova::Vortane::Toolkit
