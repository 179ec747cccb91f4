#pragma once

#include <string>

#include "engine/async/task.h"
#include "engine/scene/injected.h"
#include "services/saves/save_io.h"
#include "services/saves/save_model.h"
#include "services/saves/save_packer.h"
#include "services/saves/save_parser.h"
#include "services/saves/save_versions.h"

namespace Kestrova::Vortane::Services {

/// Reads one save source into a model: unpack, bring to the current version, parse. It never fails.
class SavePipeline {
public:
    static void Describe(Engine::TypeBuilder<SavePipeline>& type) {
        type.Inject(&SavePipeline::savePacker).Inject(&SavePipeline::saveConverter).Inject(&SavePipeline::saveParser);
    }

    /// Empty without bytes; corrupted, with the error logged, when they cannot be read.
    Engine::Task<SaveParsingResult> GetSaveModelAsync(ISaveIoReader* reader, std::optional<std::string> cid);
    /// The model's document as indented text, for debugging.
    std::string ToJson(const SaveModel& model) const;

private:
    Engine::Injected<ISavePacker> savePacker;
    Engine::Injected<ISaveConverter> saveConverter;
    Engine::Injected<ISaveParser> saveParser;
};

}  // namespace Kestrova::Vortane::Services
