// A command's help: names in a column of 30, each description beside its name, or on the next
// line when the name fills the column.
#include "command_line.h"

namespace command_line {
namespace {
constexpr size_t kNameColumn = 30;

std::string Row(const std::string& name, const std::string& description)
{
    std::string row = "  " + name;
    // The two leading blanks count towards the column. A name of 27 characters makes 29 and still
    // gets one blank before its description; one of 28 reaches 30, so its description starts on
    // the next line, indented by 30.
    if (row.size() >= kNameColumn)
        row += "\n" + std::string(kNameColumn, ' ');
    else
        row.append(kNameColumn - row.size(), ' ');
    return row + description + "\n";
}

// "--wait SECONDS Needs: --hold", "LIST TEXT:{main,other,1,2} REQUIRED".
std::string NameAndValue(const Option& option)
{
    std::string shown = option.name;
    // This early return also leaves out REQUIRED, Needs and Excludes, so a text set with
    // OptionText has to carry whatever the reader should know of them.
    if (!option.shownAs.empty()) return shown + " " + option.shownAs;
    if (!option.IsSwitch()) {
        shown += " " + option.valueName;
        if (!option.choices.empty()) {
            shown += ":{";
            for (size_t i = 0; i < option.choices.size(); ++i) shown += (i ? "," : "") + option.choices[i];
            shown += "}";
        }
        if (option.required) shown += " REQUIRED";
    }
    if (!option.needs.empty()) shown += " Needs:";
    for (const Option* needed : option.needs) shown += " " + needed->name;
    if (!option.excludes.empty()) shown += " Excludes:";
    for (const Option* excluded : option.excludes) shown += " " + excluded->name;
    return shown;
}
}  // namespace

std::string Help(const Command& command, const std::string& prefix)
{
    std::string usage = "Usage: " + (prefix.empty() ? "" : prefix + " ") + command.name + " [OPTIONS]";
    // The row for -h,--help is put in by hand because no Option stands for it: the parser
    // recognizes those words itself.
    std::string positionals, options = Row("-h,--help", "Print this help message and exit");
    for (const auto& option : command.options) {
        if (option->positional) {
            // Brackets mark an argument that may be left out: FILE of favo export shows as [FILE],
            // N of favo move as N. Arguments are filled by position, so the usage line keeps the
            // order of declaration.
            usage += " " + (option->required ? option->name : "[" + option->name + "]");
            positionals += Row(NameAndValue(*option), option->description);
        } else
            options += Row(NameAndValue(*option), option->description);
    }
    std::string commands;
    for (const auto& sub : command.commands) commands += Row(sub->name, sub->description);
    // The usage line grows through both loops and is copied into the help only below, so anything
    // added to it has to come before that.
    if (!commands.empty()) usage += " SUBCOMMAND";

    std::string help = command.description.empty() ? "" : command.description + "\n";
    help += usage + "\n";
    if (!positionals.empty()) help += "\nPositionals:\n" + positionals;
    help += "\nOptions:\n" + options;
    if (!commands.empty()) help += "\nSubcommands:\n" + commands;
    help += "\n";
    if (!command.footer.empty()) help += command.footer + "\n";
    return help;
}

}  // namespace command_line
