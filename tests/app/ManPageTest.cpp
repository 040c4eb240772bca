/*
 * Checks the generated manual page as roff source, against the same option list and version text
 * that the program reports.
 */
#include "app/ManPage.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "app/Options.h"

namespace {

// "--bake-textures" as the page writes it.
std::string RoffName(const std::string& name) {
    // A bare hyphen may be typeset as a typographic one; "\-" keeps option names searchable and
    // copyable.
    std::string out;
    for (char c : name)
        out += c == '-' ? std::string("\\-") : std::string(1, c);
    return out;
}

TEST(ManPage, ListsEveryOptionOfTheHelpWithItsArgument) {
    const std::string page = ManPage();
    for (const OptionHelp& option : HelpedOptions()) {
        std::string entry = ".TP\n\\fB" + RoffName(option.name) + "\\fR";
        if (*option.argument)
            entry += " \\fI" + RoffName(option.argument) + "\\fR";
        // The closing newline ends the match, so an entry with a missing or surplus argument
        // fails.
        EXPECT_NE(page.find(entry + "\n"), std::string::npos) << option.name;
    }
    // rfind from position 0 can match only at the very start of the page.
    EXPECT_EQ(page.rfind(".TH ROTORGUARD 6 \"\" \"" + RoffName(VersionText()) + "\"", 0), 0u);
}

TEST(ManPage, TextNeverStartsARequest) {
    std::istringstream lines(ManPage());
    const std::string requests[] = {".TH ", ".SH ", ".TP", ".B "};
    for (std::string line; std::getline(lines, line);) {
        // Roff reads a line starting with a dot or an apostrophe as a request, so help text
        // starting that way would vanish or misbehave.
        if (line.empty() || (line[0] != '.' && line[0] != '\''))
            continue;
        bool known = false;
        for (const std::string& request : requests)
            known = known || line.rfind(request, 0) == 0;
        EXPECT_TRUE(known) << line;
    }
    // The help's "$XDG_DATA_HOME/rotorguard/progress.db" keeps its text whole.
    EXPECT_NE(ManPage().find("$XDG_DATA_HOME/rotorguard/progress.db"), std::string::npos);
}

}  // namespace
