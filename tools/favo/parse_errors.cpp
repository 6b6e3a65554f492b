/*
 * Turns an exception from CLI11 into one sentence by taking its message text apart.
 * ParseErrorSentence picks a helper by the exception's type, and the helper looks for CLI11's
 * fixed wording and rebuilds the sentence around the names and values it finds. The helpers depend
 * on that English wording; where a phrase they look for is absent, they fall back to CLI11's own
 * words, ended with a full stop.
 */
#include "parse_errors.h"

namespace {
bool StartsWith(const std::string& text, const std::string& start)
{
    return text.compare(0, start.size(), start) == 0;
}

// An empty text stays empty instead of becoming a lone full stop.
std::string Sentence(std::string text)
{
    if (!text.empty() && text.back() != '.') text += '.';
    return text;
}

// "NAME: rest" as CLI11 writes its messages about one option or argument.
struct Named {
    std::string name, rest;
};
// Cuts at the first ": ", so a value that holds another one stays whole in rest. Without a
// separator, name is empty and rest is the whole message.
Named Split(const std::string& message)
{
    size_t colon = message.find(": ");
    if (colon == std::string::npos) return {"", message};
    return {message.substr(0, colon), message.substr(colon + 2)};
}

bool IsListArgument(const std::string& name)
{
    return name == "LIST" || name == "FROM" || name == "TO";
}

std::string Invalid(const std::string& message)
{
    Named named = Split(message);
    size_t notIn = named.rest.find(" not in {");
    if (notIn != std::string::npos && IsListArgument(named.name))
        return named.name + " is main (or 1) or other (or 2), not \"" + named.rest.substr(0, notIn) + "\".";
    // The 8 skips " not in " but keeps the opening brace, so the choices appear as {a,b}.
    if (notIn != std::string::npos)
        return named.name + " is one of " + named.rest.substr(notIn + 8) + ", not \"" + named.rest.substr(0, notIn) +
               "\".";
    // favo's own checks say what is wrong in words already.
    return Sentence(named.rest);
}

std::string Mismatch(const std::string& message)
{
    Named named = Split(message);
    const std::string atMost = "At Most 1 required but received ";
    // What follows the fixed words is the count: "received 2" gives "was given 2 times".
    if (StartsWith(named.rest, atMost))
        return named.name + " was given " + named.rest.substr(atMost.size()) + " times; give it once.";
    if (named.rest.find("missing") != std::string::npos && StartsWith(named.name, "--"))
        return named.name + " needs a value: give " + named.name + " VALUE (" + named.name + "= gives the empty "
               "text).";
    return Sentence(message);
}

std::string Required(const std::string& message)
{
    const std::string suffix = " is required";
    // The length test comes first: it keeps the subtraction from wrapping below zero and refuses a
    // message with no name before the suffix.
    if (message.size() <= suffix.size() || message.compare(message.size() - suffix.size(), suffix.size(), suffix))
        return Sentence(message);
    std::string name = message.substr(0, message.size() - suffix.size());
    if (IsListArgument(name)) return name + " is missing: give main (or 1) or other (or 2).";
    if (StartsWith(name, "--")) return name + " is required.";
    return name + " is missing.";
}

// "--wait requires --prune", "--json excludes --prune".
std::string Between(const std::string& message, const std::string& word, const std::string& sentence)
{
    size_t at = message.find(word);
    if (at == std::string::npos) return Sentence(message);
    // With " excludes " in "--json excludes --prune", first is "--json" and second is "--prune";
    // the spaces belong to word.
    std::string first = message.substr(0, at), second = message.substr(at + word.size());
    return first + sentence + second + ".";
}
}  // namespace

std::string ParseErrorSentence(const CLI::ParseError& error)
{
    std::string message = error.what();
    // The error arrives as a reference to the base class, so dynamic_cast is what finds its real
    // type.
    if (dynamic_cast<const CLI::ValidationError*>(&error)) return Invalid(message);
    if (dynamic_cast<const CLI::ArgumentMismatch*>(&error)) return Mismatch(message);
    if (dynamic_cast<const CLI::RequiredError*>(&error)) return Required(message);
    if (dynamic_cast<const CLI::RequiresError*>(&error)) return Between(message, " requires ", " works only with ");
    if (dynamic_cast<const CLI::ExcludesError*>(&error))
        return Between(message, " excludes ", " cannot be given together with ");
    return Sentence(message);
}
