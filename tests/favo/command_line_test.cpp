// favo's command-line grammar on a command shaped like favo's own: what each command line
// gives, which refusal comes first when several apply, and the help's layout.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "favo/command_line.h"

namespace {
using command_line::Outcome;

struct Given {
    std::string list, file, name, tag, wait, restore;
    std::vector<std::string> unset;
    bool json = false, hold = false;
    bool ran = false;
};

// LIST [FILE] --name TEXT (required) --tag --unset (repeatable) --json --wait (needs --hold)
// --hold --restore (excludes --json).
struct Fixture {
    command_line::Command top{"favo", "the tool"};
    command_line::Command* add = nullptr;
    Given given;

    Fixture()
    {
        add = top.AddCommand("add", "append one entry");
        add->AddOption("LIST", given.list, "the list")->Required()->Choices({"main", "other", "1", "2"});
        add->AddOption("FILE", given.file, "a file")->AddCheck([](const std::string& file) {
            return file == "NUL" ? "\"NUL\" names a device; nothing was changed" : "";
        });
        add->AddOption("--name", given.name, "the Name text")->Required();
        add->AddOption("--tag", given.tag, "the TAG text");
        add->AddOption("--unset", given.unset, "a field with no text")->TypeName("FIELD");
        command_line::Option* json = add->AddFlag("--json", given.json, "print JSON");
        command_line::Option* hold = add->AddFlag("--hold", given.hold, "keep the lock");
        add->AddOption("--wait", given.wait, "wait for the lock")->TypeName("SECONDS")->Needs(hold);
        add->AddOption("--restore", given.restore, "put a backup back")->OptionText("FILE")->Excludes(json);
        add->Footer("Exit codes: 0 added.");
        add->Callback([this] { given.ran = true; });
    }
};

TEST(CommandLine, RunsOrRefusesWithTheFirstRefusalThatApplies)
{
    const struct {
        std::vector<std::string> words;  // after "add"
        Outcome::Kind kind;
        const char* sentence;
    } cases[] = {
        {{"main", "--name", "x"}, Outcome::kRun, ""},
        {{"main", "--name", "--json"}, Outcome::kRun, ""},  // a value is the next word, whatever it is
        {{"main", "--name="}, Outcome::kRun, ""},
        {{"2", "f.json", "--name", "x", "--unset", "a", "--unset=b", "--json=no", "--json"}, Outcome::kRun, ""},
        {{"main", "--name", "x", "--", "--json"}, Outcome::kRun, ""},  // past "--" a word is an argument
        {{"main", "---x", "--name", "x"}, Outcome::kRun, ""},          // "---x" is no option's name
        // unknown option, extra arguments
        {{"main", "--name", "x", "--nosuch"}, Outcome::kRefused, "add does not take --nosuch."},
        {{"main", "f", "--name", "x", "extra", "-1", "-é"}, Outcome::kRefused, "add does not take extra -1 -é."},
        {{"main", "--name", "x", "--namé=y"}, Outcome::kRefused, "add does not take --namé=y."},
        // missing value, before anything else
        {{"MAIN", "--name"}, Outcome::kRefused,
         "--name needs a value: give --name VALUE (--name= gives the empty text)."},
        {{"main", "--name", "x", "--wait"}, Outcome::kRefused,
         "--wait needs a value: give --wait VALUE (--wait= gives the empty text)."},
        // bad values, in the order declared, before help
        {{"MAIN", "--help"}, Outcome::kRefused, "LIST is main (or 1) or other (or 2), not \"MAIN\"."},
        {{"Mäin"}, Outcome::kRefused, "LIST is main (or 1) or other (or 2), not \"Mäin\"."},
        {{""}, Outcome::kRefused, "LIST is main (or 1) or other (or 2), not \"\"."},
        {{"main", "NUL", "--name", "x"}, Outcome::kRefused, "\"NUL\" names a device; nothing was changed."},
        {{"main", "--json=maybe", "--name", "x"}, Outcome::kRefused,
         "--json is given alone (or as --json=yes or --json=no), not as --json=maybe."},
        {{"main", "--name", "a", "--name="}, Outcome::kRefused, "--name was given 2 times; give it once."},
        // help: -h, --help, a cluster that begins with h, and before what is missing or extra
        {{"--help"}, Outcome::kHelp, ""},
        {{"main", "-h", "extra"}, Outcome::kHelp, ""},
        {{"-hx", "main"}, Outcome::kHelp, ""},
        {{"main", "f", "--", "--help"}, Outcome::kHelp, ""},
        // left out, needed, excluded: in the order declared, before extra words
        {{}, Outcome::kRefused, "LIST is missing: give main (or 1) or other (or 2)."},
        {{"main", "extra", "more"}, Outcome::kRefused, "--name is required."},
        {{"main", "--name", "x", "--wait", "3"}, Outcome::kRefused, "--wait works only with --hold."},
        {{"main", "--name", "x", "--restore", "f", "--json"}, Outcome::kRefused,
         "--json cannot be given together with --restore."},
        {{"main", "--name", "x", "--hold", "--wait", "3", "a", "b"}, Outcome::kRefused, "add does not take b."},
    };
    for (const auto& c : cases) {
        Fixture fixture;
        std::vector<std::string> words = {"add"};
        words.insert(words.end(), c.words.begin(), c.words.end());
        std::string line;
        for (const std::string& word : words) line += " " + word;
        Outcome outcome = command_line::Parse(*fixture.add, words);
        EXPECT_EQ(outcome.kind, c.kind) << line << ": " << outcome.sentence;
        EXPECT_EQ(outcome.sentence, c.sentence) << line;
        EXPECT_EQ(fixture.given.ran, c.kind == Outcome::kRun) << line;
    }
}

TEST(CommandLine, StoresWhatWasGiven)
{
    Fixture fixture;
    ASSERT_EQ(command_line::Parse(*fixture.add, {"add", "2", "f.json", "--name", "--json", "--unset", "a",
                                                 "--unset=", "--json=no", "--tag=", "--hold", "--wait", "/?"})
                  .kind,
              Outcome::kRun);
    const Given& given = fixture.given;
    EXPECT_EQ(given.list, "2");
    EXPECT_EQ(given.file, "f.json");
    EXPECT_EQ(given.name, "--json");
    EXPECT_EQ(given.tag, "");
    EXPECT_EQ(given.unset, (std::vector<std::string>{"a", ""}));
    EXPECT_FALSE(given.json) << "--json=no";
    EXPECT_TRUE(given.hold);
    EXPECT_EQ(given.wait, "/?");

    Fixture later;
    ASSERT_EQ(command_line::Parse(*later.add, {"add", "main", "--json=no", "--name", "x", "--json"}).kind,
              Outcome::kRun);
    EXPECT_TRUE(later.given.json) << "the last of a switch's words counts";
}

TEST(CommandLine, HelpShowsEachArgumentAndOptionInColumns)
{
    Fixture fixture;
    EXPECT_EQ(command_line::Help(*fixture.add, "favo"),
              "append one entry\n"
              "Usage: favo add [OPTIONS] LIST [FILE]\n"
              "\n"
              "Positionals:\n"
              "  LIST TEXT:{main,other,1,2} REQUIRED\n"
              "                              the list\n"
              "  FILE TEXT                   a file\n"
              "\n"
              "Options:\n"
              "  -h,--help                   Print this help message and exit\n"
              "  --name TEXT REQUIRED        the Name text\n"
              "  --tag TEXT                  the TAG text\n"
              "  --unset FIELD               a field with no text\n"
              "  --json Excludes: --restore  print JSON\n"
              "  --hold                      keep the lock\n"
              "  --wait SECONDS Needs: --hold\n"
              "                              wait for the lock\n"
              "  --restore FILE              put a backup back\n"
              "\n"
              "Exit codes: 0 added.\n");
    EXPECT_EQ(command_line::Help(fixture.top, ""),
              "the tool\n"
              "Usage: favo [OPTIONS] SUBCOMMAND\n"
              "\n"
              "Options:\n"
              "  -h,--help                   Print this help message and exit\n"
              "\n"
              "Subcommands:\n"
              "  add                         append one entry\n"
              "\n");
}

}  // namespace
