// favo set: edit one entry in place, by rewriting the list under one hold of the lock.
#include <algorithm>
#include <memory>

#include "commands.h"
#include "console.h"
#include "entry_options.h"
#include "list_argument.h"
#include "write_options.h"

#include "edit_words.h"

#include "favo_failure.h"
#include "core/list_changes.h"
#include "core/numbers.h"

#include "Quentil.h"

namespace {
// Changes chosen texts of one entry and leaves the others alone. RunSet checks every argument
// first, then builds an entry holding just the given texts and a list of fields to unset, and
// passes both to the edit runner through a callback that makes the new list from the one read. The
// second callback reports whether anything changed.
struct SetOptions {
    std::string list;
    std::string number;
    TextOptions texts;
    std::vector<std::string> unset;
    WriteOptions write;
};

// The field an --unset word names; the Name text is required, so it cannot be unset.
size_t UnsetField(const std::string& word, const SetOptions& options)
{
    auto found = std::find(kTextOptionNames.begin(), kTextOptionNames.end(), word);
    if (found == kTextOptionNames.end())
        throw FavoFailure(kExitUsage, "--unset takes cabi-path, path, url or tag, not \"" + word +
                                          "\"; nothing was changed");
    // The position in kTextOptionNames also indexes options.texts.given and kEntryFields, so the
    // three must keep the same order, with the Name first.
    size_t field = static_cast<size_t>(found - kTextOptionNames.begin());
    if (field == 0)
        throw FavoFailure(kExitUsage, "the Name text cannot be unset: every entry has one (give --name \"\" for an "
                                      "empty name); nothing was changed");
    // Count() tells whether the option was given at all, so even an empty text, as in --url ""
    // with --unset url, is a contradiction: an empty text and no text are different values.
    if (options.texts.given[field]->Count())
        throw FavoFailure(kExitUsage, std::string("--") + word + " and --unset " + word +
                                          " contradict each other; nothing was changed");
    return field;
}

void RunSet(const SetOptions& options)
{
    long number = DecimalArgument(options.number, "N", 1, FAVO_MAX_ENTRIES);
    // Pointers to members name the fields without an entry at hand; they are applied to the entry
    // once the list has been read.
    std::vector<std::optional<std::string> FavoEntry::*> unset;
    // A bad word throws here, before the edit starts, which is what lets the messages say that
    // nothing was changed. A repeated word is accepted and adds its field twice.
    for (const std::string& word : options.unset) unset.push_back(kEntryFields[UnsetField(word, options)].text);
    // --unset alone is enough of a change, so the command is refused only when both kinds are
    // missing.
    if (!AnyTextGiven(options.texts) && unset.empty())
        throw FavoFailure(kExitUsage, "nothing to change: give --name, --cabi-path, --path, --url, --tag or "
                                      "--unset FIELD");
    FavoEntry given;
    ApplyGivenTexts(options.texts, given);
    EditRequest edit = WriteRequest(options.list, "set", options.write);
    // `before` is the list the edit runner supplies, so the new texts are laid over its entries
    // and not over an earlier read.
    edit.change = [&](const std::vector<FavoEntry>& before) {
        return WithTextsSet(before, number, given, unset, edit.list);
    };
    edit.whileLocked = [&](const EditOutcome& done) {
        // Setting texts the entry already holds is a success with its own message, not an error.
        if (done.changed)
            WriteOut("Changed entry " + std::to_string(number) + " of list " + edit.list.name + ".\n");
        else
            WriteOut("Entry " + std::to_string(number) + " of list " + edit.list.name + " already holds those texts; "
                     "nothing was changed.\n");
        HoldLockIfAsked(options.write.hold);
    };
    RunEditOrFail(edit);
}
}  // namespace

void AddSetCommand(command_line::Command& favo, ChosenAction& chosen)
{
    auto options = std::make_shared<SetOptions>();
    auto* set = favo.AddCommand("set", "change texts of entry N in place; every text not named keeps "
                                               "its value");
    AddListArgument(set, options->list);
    set->AddOption("N", options->number, "number of the entry to change (decimal)")
        ->Required()
        ->TypeName("NUMBER");
    AddTextOptions(set, options->texts, " to set");
    set->AddOption("--unset", options->unset, "make FIELD no text: cabi-path, path, url or tag (may be repeated)")
        ->TypeName("FIELD");
    AddWriteOptions(set, options->write);
    set->Footer(std::string("The library only appends and clears, so under one hold of the write lock favo reads "
                            "the list, clears it and writes it back with the entry changed. ") + kEditSafetyHelp +
                "\nExit codes: 0 changed (or already so), 1 the list could not be read or rewritten, 2 bad "
                "arguments, no such entry, or a list favo cannot write back, 3 lock held by another program.");
    // Nothing is edited during parsing; the callback only stores the action, with its own share of
    // the options.
    set->Callback([options, &chosen] { chosen = [options] { RunSet(*options); }; });
}
