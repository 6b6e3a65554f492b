// favo show: one entry with all five texts, an empty text told apart from no text.
#include <memory>

#include <nlohmann/json.hpp>

#include "commands.h"
#include "console.h"
#include "edit_words.h"
#include "list_argument.h"
#include "list_warnings.h"
#include "table.h"

#include "favo_failure.h"
#include "core/favorites.h"
#include "core/list_registry.h"
#include "core/numbers.h"

#include "Quentil.h"

namespace {
// Prints one entry, either as labelled lines or as a JSON object, and does not take the write
// lock. RunShow first warns about the state of the list key, then checks the number against the
// count, and only then reads the entry, so a number past the end and an entry that cannot be read
// end with different exit codes. Both forms walk kEntryFields, which sets the order of the texts.
struct ShowOptions {
    std::string list;
    std::string number;
    bool json = false;
};

void RunShow(const ShowOptions& options)
{
    long number = DecimalArgument(options.number, "N", 1, FAVO_MAX_ENTRIES);
    int list = ListNumber(options.list);
    std::string name = ListName(options.list);
    // Comes before the checks that can throw, so the warnings are given even when the entry cannot
    // be shown.
    WarnAboutListKey(list, ReadListKeyForReading(list), number);
    long count = CountEntries(list);
    // The parser's range check knows only the library's maximum; this one knows the list. With 3
    // entries, N = 4 stops here as a usage error.
    if (number > count)
        throw FavoFailure(kExitUsage, "list " + name + " has no entry " + std::to_string(number) + " (it holds " +
                                          Entries(count) + ")");
    std::optional<FavoEntry> entry = ReadEntry(list, number);
    if (!entry) {
        // The failed read gives no reason, so the cause is looked up separately and turned into
        // advice.
        UnreadableEntry why = WhyUnreadable(list, number);
        throw FavoFailure(kExitFailed, why.text + "; " + AdviceFor(why, name));
    }
    if (options.json) {
        // ordered_json keeps the order of insertion, so "number" comes first and the texts follow
        // in field order.
        nlohmann::ordered_json object = {{"number", number}};
        for (const EntryField& field : kEntryFields) {
            const auto& text = (*entry).*field.text;
            // No text becomes null and an empty text "", so a script can tell them apart.
            object[field.jsonKey] = text ? nlohmann::ordered_json(*text) : nlohmann::ordered_json(nullptr);
        }
        WriteOut(object.dump(2) + "\n");
        return;
    }
    std::string out = "Entry " + std::to_string(number) + " of list " + name + "\n";
    for (const EntryField& field : kEntryFields) {
        const auto& text = (*entry).*field.text;
        std::string label = std::string(field.valueName) + ":";
        // Pads the label to ten characters so the texts line up: a four-letter name and its colon
        // take five and get five spaces. A longer label would be cut, so a new field's name must
        // fit.
        label.resize(10, ' ');
        out += "  " + label + (text ? QuotedText(*text) : "(no text)") + "\n";
    }
    WriteOut(out);
}
}  // namespace

void AddShowCommand(command_line::Command& favo, ChosenAction& chosen)
{
    auto options = std::make_shared<ShowOptions>();
    auto* show = favo.AddCommand("show", "print one entry: all five texts in full, in quotes, and "
                                         "(no text) where it has none");
    AddListArgument(show, options->list);
    show->AddOption("N", options->number, "number of the entry (decimal)")
        ->Required()
        ->TypeName("NUMBER");
    show->AddFlag("--json", options->json, "print {number, name, cabiPath, path, url, tag} (null: no text)");
    show->Footer("Inside the quotes a backslash shows as \\\\, a quote as \\\", and newlines, tabs and other "
                 "control and invisible characters escaped (\\n, \\t, \\x01, \\u2028).\nExit codes: 0 shown, "
                 "1 the entry cannot be read (favo check tells why), 2 bad arguments or no such entry.");
    show->Callback([options, &chosen] { chosen = [options] { RunShow(*options); }; });
}
