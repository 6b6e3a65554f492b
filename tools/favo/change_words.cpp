/*
 * Turns the facts of a refused or disturbed edit into English phrases. ChangePhrase words a single
 * KeyChange; ChangePhrases and FindingPhrases collect such phrases and let FirstPhrases join them.
 * RefusedAddWords builds its sentence from the refusal's numbers. The phrases carry no closing
 * full stop, so that a caller can set them inside a longer message.
 */
#include "change_words.h"

#include "core/failure.h"

namespace {
std::string KeyWords(const KeyChange& change)
{
    // Number 0 marks a key that is no entry: key "4" with number 4 gives entry 4, while key
    // "Extra" with 0 gives the key "Extra" in quotes.
    return change.number ? "entry " + change.key : "the key \"" + change.key + "\"";
}

std::string Quoted(const std::optional<std::string>& text)
{
    // An empty Name prints as a pair of quotes and so stays distinct from an absent one.
    return text ? "\"" + *text + "\"" : "no Name";
}
}  // namespace

std::string ChangePhrase(const KeyChange& change, const std::string& who)
{
    using Kind = KeyChange::Kind;
    const std::string entry = "entry " + std::to_string(change.number);
    // There is no default, so a compiler can warn when a new kind lacks its phrase; the empty
    // string below serves only values outside the enum.
    switch (change.kind) {
    case Kind::keyDeleted: return "the list key was deleted";
    case Kind::valuesChanged: return "the list key's values were changed";
    case Kind::added: return KeyWords(change) + " was added";
    case Kind::changed: return KeyWords(change) + " was changed";
    case Kind::deleted: return KeyWords(change) + " was deleted";
    case Kind::valueSet: return "a value was set in one of its entries";
    case Kind::readsOther: return entry + " reads " + Quoted(change.found) + " where " + who + " wrote " + Quoted(change.wrote);
    case Kind::otherTexts: return entry + " holds other texts than " + who + " wrote";
    case Kind::otherCount:
        return "the list holds " + Entries(change.count) + " where " + who + " wrote " + std::to_string(change.written);
    case Kind::finding: return change.finding.message;
    }
    return "";
}

std::string ChangePhrases(const EditRefusal& refusal)
{
    std::vector<std::string> phrases;
    for (const KeyChange& change : refusal.changes) phrases.push_back(ChangePhrase(change, refusal.who));
    return FirstPhrases(phrases);
}

std::string FindingPhrases(const std::vector<Finding>& findings)
{
    std::vector<std::string> phrases;
    for (const Finding& finding : findings) phrases.push_back(finding.message);
    return FirstPhrases(phrases);
}

std::string RefusedAddWords(const EditRefusal& r)
{
    // The entries before the failed one stay in the list, so the message must say how many: 2
    // gives "2 entries before it were added".
    std::string done = r.added == 0 ? "no entry was added" : Entries(r.added) + " before it were added";
    const std::string number = std::to_string(r.number);
    switch (r.kind) {
    case RefusalKind::full:
        return "the list is full: it holds " + std::to_string(r.limit) + " entries, the most it takes; " + done;
    case RefusalKind::keyInTheWay:
        return "entry key " + number + " of list " + r.list + " is there already, although the list counts " +
               Entries(r.count) + " (another program left a gap or an entry beyond the count), so the library "
               "wrote nothing into it; " + done;
    // Takes RefusalKind::failed, and any other kind that is given no words of its own here.
    default:
        return "the library refused to add entry " + number + " (the registry did not take it; a partial entry may "
               "remain); " + done;
    }
}
