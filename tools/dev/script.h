#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/errors.h"

namespace Kestrova::Dev {

/// One line of a script: a command and its words, checked against what the command takes.
struct Command {
    std::string name;
    std::vector<std::string> arguments;
    /// From 1.
    int line = 0;
};

struct Script {
    /// The script's file as the messages name it.
    std::string file;
    std::vector<Command> commands;
};

/// A fault in a script, as "file:line: what is wrong".
class ScriptError : public Engine::Error {
public:
    using Engine::Error::Error;
};

/// Reads a script: a command a line, with its words apart by spaces; "quoted words" may hold spaces, \" and \\.
/// Blank lines and lines that start with # are skipped. Throws ScriptError at the first line that is not a command
/// with the arguments it takes.
Script ParseScript(std::string_view text, std::string file);

/// The seconds of an argument that the parser checked.
double ToSeconds(const std::string& argument);
int ToCount(const std::string& argument);
double ToFraction(const std::string& argument);

}  // namespace Kestrova::Dev
