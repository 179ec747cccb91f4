/*
 * Turns the text of a script into commands whose arguments have been checked before any of them
 * runs. ParseScript cuts the text into lines, SplitWords cuts a line into words, and ParseCommand
 * looks up the first word in the Signatures table and tests the rest with Fits. The inner
 * functions throw a plain Error with the reason alone; ParseScript adds the file and line and
 * throws ScriptError. Arguments stay text in a Command, and the conversions at the end parse them
 * again when a command runs.
 */
#include "dev/script.h"

#include <array>
#include <cmath>
#include <optional>

#include "engine/core/text.h"

namespace Kestrova::Dev {
namespace {

// Each kind has a test in Fits and a wording in Describe; a new one needs both, or it is treated
// as Text.
enum class Kind : std::uint8_t { Seconds, Count, Fraction, Text };

/// What a command takes: its required arguments, then the optional ones.
struct Signature {
    // A view that owns nothing: it must refer to text that outlives the table, as the string
    // literals below do.
    std::string_view name;
    // Kinds go by position, and an optional argument can be given only after those before it.
    std::vector<Kind> required;
    std::vector<Kind> optional;
};

// An entry here only lets a command parse. ScriptRun::Execute matches the names again and throws
// for one it does not know, and it indexes arguments without checking, trusting the required
// counts: drag reads arguments[4], so it must require five.
const std::vector<Signature>& Signatures() {
    using enum Kind;
    static const std::vector<Signature> signatures{
        {"wait", {Seconds}, {}},
        {"frames", {Count}, {}},
        {"until-window", {Text}, {Seconds}},
        {"until-log", {Text}, {Seconds}},
        {"tap", {Fraction, Fraction}, {}},
        {"drag", {Fraction, Fraction, Fraction, Fraction, Seconds}, {}},
        {"press", {Text}, {}},
        {"press-until-gone", {Text}, {Seconds}},
        {"type", {Text}, {}},
        {"keys", {Text}, {Text, Text}},
        {"craft", {}, {Text, Text}},
        {"fight", {}, {}},
        {"play", {Count}, {}},
        {"monkey", {Seconds}, {}},
        {"pause", {}, {}},
        {"resume", {}, {}},
        {"kill", {}, {}},
        {"screenshot", {Text}, {}},
        {"dump", {Text}, {}},
        {"load-scene", {Text}, {Seconds}},
        {"reset-stats", {}, {}},
        {"weapons-preview", {}, {}},
    };
    return signatures;
}

// The wording completes the sentence "Argument 1 of wait must be ...".
std::string_view Describe(Kind kind) {
    switch (kind) {
        case Kind::Seconds:
            return "seconds, 0 or more";
        case Kind::Count:
            return "a whole number, 0 or more";
        case Kind::Fraction:
            return "a fraction of the screen from 0 to 1";
        case Kind::Text:
            break;
    }
    return "a word or a \"quoted text\"";
}

bool Fits(Kind kind, const std::string& word) {
    switch (kind) {
        case Kind::Seconds: {
            const std::optional<double> seconds = Engine::ParseDouble(word);
            // An infinite time must fail here, since a wait for it would never reach its end.
            return seconds && std::isfinite(*seconds) && *seconds >= 0.0;
        }
        case Kind::Count: {
            const std::optional<int> count = Engine::ParseInt(word);
            return count && *count >= 0;
        }
        case Kind::Fraction: {
            const std::optional<double> fraction = Engine::ParseDouble(word);
            // NaN fails both comparisons and infinity the upper one, so no separate test for
            // finite values is needed.
            return fraction && *fraction >= 0.0 && *fraction <= 1.0;
        }
        case Kind::Text:
            break;
    }
    return true;
}

/// The words of a line; throws Error with the reason for an unclosed quote or an unknown escape.
std::vector<std::string> SplitWords(std::string_view line) {
    std::vector<std::string> words;
    std::size_t at = 0;
    while (at < line.size()) {
        if (line[at] == ' ' || line[at] == '\t') {
            ++at;
            continue;
        }
        std::string word;
        // A quote opens a quoted text only at the start of a word; inside a bare word, as in ab"c,
        // it is an ordinary character.
        if (line[at] != '"') {
            while (at < line.size() && line[at] != ' ' && line[at] != '\t') {
                word += line[at++];
            }
            words.push_back(std::move(word));
            continue;
        }
        for (++at;; ++at) {
            if (at >= line.size()) {
                throw Engine::Error("A quoted text is not closed: end it with \".");
            }
            if (line[at] == '"') {
                ++at;
                break;
            }
            if (line[at] == '\\') {
                if (at + 1 >= line.size() || (line[at + 1] != '"' && line[at + 1] != '\\')) {
                    throw Engine::Error("Inside quotes a backslash comes before \" or \\ only.");
                }
                // Steps onto the escaped character, which is then added without being tested as a
                // closing quote: "a\"b" gives a"b.
                ++at;
            }
            word += line[at];
        }
        if (at < line.size() && line[at] != ' ' && line[at] != '\t') {
            throw Engine::Error("A quoted text must stand apart from the next word: put a space after the quote.");
        }
        // An empty pair of quotes still yields a word, an empty one, so it counts as an argument.
        words.push_back(std::move(word));
    }
    return words;
}

// Needs at least one word, because it reads the first unchecked; ParseScript skips blank lines
// before calling it.
Command ParseCommand(std::vector<std::string> words) {
    const auto& signatures = Signatures();
    const auto found = std::ranges::find(signatures, words.front(), &Signature::name);
    if (found == signatures.end()) {
        std::vector<std::string> names;
        for (const Signature& signature : signatures) {
            names.emplace_back(signature.name);
        }
        throw Engine::Error(Engine::Format("There is no command \"{0}\"; the commands are {1}.", words.front(),
                                           Engine::Join(names, ", ")));
    }
    Command command{.name = words.front(), .arguments = {words.begin() + 1, words.end()}};
    const std::size_t least = found->required.size();
    const std::size_t most = least + found->optional.size();
    if (command.arguments.size() < least || command.arguments.size() > most) {
        // For example, fight takes "no arguments", wait "1 argument", tap "2 arguments" and keys
        // "1 to 3 arguments".
        const std::string takes = most == 0       ? "no arguments"
                                  : least == most ? Engine::Format("{0} argument{1}", least, least == 1 ? "" : "s")
                                                  : Engine::Format("{0} to {1} arguments", least, most);
        throw Engine::Error(
            Engine::Format("{0} takes {1}, but {2} were given.", command.name, takes, command.arguments.size()));
    }
    for (std::size_t i = 0; i < command.arguments.size(); ++i) {
        // The count check above keeps both indexes in range. For keys with three words, least is
        // 1, so word 2 is tested against optional[0] and word 3 against optional[1].
        const Kind kind = i < least ? found->required[i] : found->optional[i - least];
        if (!Fits(kind, command.arguments[i])) {
            throw Engine::Error(Engine::Format("Argument {0} of {1} must be {2}, but it is \"{3}\".", i + 1,
                                               command.name, Describe(kind), command.arguments[i]));
        }
    }
    return command;
}

}  // namespace

Script ParseScript(std::string_view text, std::string file) {
    Script script{.file = std::move(file)};
    const std::vector<std::string> lines = Engine::Split(text, '\n');
    for (std::size_t i = 0; i < lines.size(); ++i) {
        std::string line = lines[i];
        // SplitWords parts words at spaces and tabs only, so the carriage return of a Windows line
        // ending must not reach it.
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        const std::string trimmed = Engine::Trim(line);
        // Tested after trimming, so an indented # also starts a comment. Later in a line it is an
        // ordinary word: "wait 2 # rest" fails with three arguments given.
        if (trimmed.empty() || trimmed.front() == '#') {
            continue;
        }
        // Taken from the position among all lines, so blank lines and comments count as well.
        const int number = static_cast<int>(i + 1);
        try {
            Command command = ParseCommand(SplitWords(trimmed));
            command.line = number;
            script.commands.push_back(std::move(command));
        } catch (const Engine::Error& error) {
            // The first fault ends the parse and discards the commands read so far, so a script
            // with a fault anywhere runs none of them.
            throw ScriptError(Engine::Format("{0}:{1}: {2}", script.file, number, error.what()));
        }
    }
    return script;
}

// The fallback of 0 looks the same as a real 0, so call this only for an argument that has passed
// Fits.
double ToSeconds(const std::string& argument) {
    return Engine::ParseDouble(argument).value_or(0.0);
}

// Does not test the range from 0 to 1 again; that rests on the check made by the parser.
double ToFraction(const std::string& argument) {
    return Engine::ParseDouble(argument).value_or(0.0);
}

int ToCount(const std::string& argument) {
    return Engine::ParseInt(argument).value_or(0);
}

}  // namespace Kestrova::Dev
