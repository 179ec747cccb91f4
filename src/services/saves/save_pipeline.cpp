/*
 * Runs the stages of loading in a fixed order, since conversion works on the unpacked document and
 * parsing expects the converted one.
 */
#include "services/saves/save_pipeline.h"

#include "engine/core/log.h"

namespace Kestrova::Vortane::Services {

Engine::Task<SaveParsingResult> SavePipeline::GetSaveModelAsync(ISaveIoReader* reader, std::optional<std::string> cid) {
    // Declared outside the try block because the exception is gone once its handler ends, while
    // the log line after it still needs the text. The reader is used there too, so it must outlive
    // the task.
    std::string failure;
    try {
        const std::optional<std::string> bytes = co_await reader->Read(std::move(cid));
        if (!bytes) {
            co_return SaveParsingResult::Empty();
        }
        Engine::Json document = savePacker->Unpack(*bytes);
        saveConverter->ConvertToLatest(document);
        co_return SaveParsingResult{saveParser->FromJson(&document), false};
    } catch (const std::exception& error) {
        failure = error.what();
    }
    Engine::Log::Error("Error while processing save by {0}: {1}", reader->GetName(), failure);
    co_return SaveParsingResult::Corrupted();
}

std::string SavePipeline::ToJson(const SaveModel& model) const {
    return Engine::ToJsonText(saveParser->ToJson(model), 2);
}

}  // namespace Kestrova::Vortane::Services
