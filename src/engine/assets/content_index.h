#pragma once

#include <filesystem>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

/// The keys and labels of a content folder, which the catalogue reads once at start-up. A key is a content path
/// without its extension ("Weapons/PW_Meteor") or, where no other file has it, the file's bare name ("PW_Meteor").
/// A label comes from a `"labels"` list at the root of a template file.
class ContentIndex {
public:
    /// Touches nothing but the files, so it may run on any thread. Files that a symbolic link puts outside the
    /// folder are left out; a file that is not JSON is listed without labels, and its load says what is wrong.
    static ContentIndex Read(const std::filesystem::path& root);

    /// The content path of a key, or null.
    const std::string* FindPath(std::string_view key) const;
    /// The paths of the templates that carry a label, sorted; empty for a label that none carries.
    std::span<const std::string> GetPathsWithLabel(std::string_view label) const;

private:
    std::map<std::string, std::string, std::less<>> keys;
    std::map<std::string, std::vector<std::string>, std::less<>> labels;
};

}  // namespace Engine
