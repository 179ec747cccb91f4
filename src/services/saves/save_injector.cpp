/*
 * Keeps a list of injectors, one per record class, and finds the one for a component by asking
 * them in turn whether they can work with it. AutoRegisterSaves or RegisterSave has to fill the
 * list first, since Find throws when nothing matches. Loading then goes through TryInjectSaves and
 * saving through GetSave.
 */
#include "services/saves/save_injector.h"

#include <cstdlib>

#include <cxxabi.h>

#include "services/saves/save_sections.h"

namespace Kestrova::Vortane::Services {

namespace Detail {

std::string DescribeSaveable(const ISaveable& saveable) {
    const char* mangled = typeid(saveable).name();
    int status = 0;
    // The demangler allocates with malloc, hence the free below, which comes after the text is
    // copied into name and accepts null.
    char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string name = status == 0 && demangled != nullptr ? demangled : mangled;
    std::free(demangled);
    return name;
}

}  // namespace Detail

bool SaveInjector::Add(std::unique_ptr<SaveComponentInjector> injector, std::string_view recordClass) {
    for (const auto& existing : injectors) {
        // Compares the class itself; recordClass is just the text for the log. The injector
        // registered first stays.
        if (existing->GetRecordClass() == injector->GetRecordClass()) {
            Engine::Log::Error("trying to add duplicate injector: {0}, ignoring", recordClass);
            return false;
        }
    }
    injectors.push_back(std::move(injector));
    return true;
}

void SaveInjector::AutoRegisterSaves(const SaveSections& sections) {
    std::string report = "Register saves:\n";
    for (const SaveSections::Section& section : sections.GetSections()) {
        if (Add(section.makeInjector(), section.type->GetName())) {
            report += Engine::Format("{0} save are successfully registed\n", section.type->GetName());
        }
    }
    Engine::Log::Info(report);
}

const SaveComponentInjector& SaveInjector::Find(ISaveable& saveable) const {
    for (const auto& injector : injectors) {
        // Registration order decides when a component fits several injectors.
        if (injector->CanWorkWith(saveable)) {
            return *injector;
        }
    }
    throw Engine::Error(Engine::Format("No save injector found for type {0} - probably, you forget to register type",
                                       Detail::DescribeSaveable(saveable)));
}

bool SaveInjector::TryInjectSaves(std::span<const std::shared_ptr<ISaveComponent>> records, ISaveable& saveable,
                                  Engine::UtcTime lastSaveTime) const {
    const SaveComponentInjector& injector = Find(saveable);
    // A record that fails to load gives false without falling back to PrepareInitial; initial data
    // is for a missing record.
    if (const ISaveComponent* record = injector.GetSaveToInject(records)) {
        return injector.TryInject(*record, saveable, lastSaveTime);
    }
    saveable.PrepareInitial();
    return true;
}

const ISaveComponent* SaveInjector::FindSave(std::span<const std::shared_ptr<ISaveComponent>> records,
                                             ISaveable& saveable) const {
    // Repeats the search of Find because here no match gives null instead of an exception.
    for (const auto& injector : injectors) {
        if (injector->CanWorkWith(saveable)) {
            return injector->GetSaveToInject(records);
        }
    }
    return nullptr;
}

std::shared_ptr<ISaveComponent> SaveInjector::GetSave(ISaveable& saveable) const {
    std::shared_ptr<ISaveComponent> record = Find(saveable).ExtractSave(saveable);
    if (record == nullptr) {
        throw Engine::Error(Engine::Format("Null came from {0}", Detail::DescribeSaveable(saveable)));
    }
    return record;
}

}  // namespace Kestrova::Vortane::Services
