/*
 * Assembles a manual page as one roff string, section by section. ManPage takes the options from
 * HelpedOptions and the exit codes from kExitStatuses, so a new row in either table reaches the
 * page by itself. Text from those tables passes through Roff, while the requests and font changes
 * around it are written out raw.
 */
#include "app/ManPage.h"

#include "app/Launcher.h"
#include "app/Options.h"

namespace {

// `text` as roff running text: backslashes and minus signs escaped, and no line starting with
// a control character.
std::string Roff(const std::string& text) {
    std::string out;
    bool lineStart = true;
    for (char c : text) {
        // The zero-width \& goes first, so a line such as ".x" prints its dot instead of being run
        // as a request.
        if (lineStart && (c == '.' || c == '\''))
            out += "\\&";
        if (c == '\\')
            out += "\\e";
        else if (c == '-')
            out += "\\-";
        else
            out += c;
        lineStart = c == '\n';
    }
    return out;
}

// The help text's lines joined into one paragraph.
std::string Paragraph(const char* help) {
    // Line breaks go before Roff runs, so only the first character can still be at a line start.
    std::string text = help;
    for (char& c : text) {
        if (c == '\n')
            c = ' ';
    }
    return Roff(text);
}

// .TP takes the next line as the tag and what follows as its indented body, so name and argument
// share one line: "\fB\-\-frames\fR \fIN\fR".
std::string OptionEntry(const OptionHelp& option) {
    std::string entry = ".TP\n\\fB" + Roff(option.name) + "\\fR";
    if (*option.argument)
        entry += " \\fI" + Roff(option.argument) + "\\fR";
    return entry + "\n" + Paragraph(option.help) + "\n";
}

}  // namespace

// Every piece has to end in a newline, since roff sees a request only at the start of a line.
std::string ManPage() {
    std::string page = ".TH ROTORGUARD 6 \"\" \"" + Roff(VersionText()) + "\" \"Games\"\n";
    page += ".SH NAME\nrotorguard \\- defend a column of collectors from a helicopter\n";
    page += ".SH SYNOPSIS\n.B rotorguard\n[\\fIoptions\\fR]\n";
    page += ".SH DESCRIPTION\n" +
            Roff(
                "In a raid the player flies a helicopter over a column of civilian collectors and "
                "drags a finger (or the mouse) to aim its minigun at the enemies attacking it. "
                "Between raids, in the camp, the money and gears the raids brought buy soldiers, "
                "collectors, dump workers and helicopter upgrades.") +
            "\n";
    page += ".SH OPTIONS\n";
    for (const OptionHelp& option : HelpedOptions())
        page += OptionEntry(option);
    page += ".SH ENVIRONMENT\n.TP\n.B ROTORGUARD_CONTENT\n" +
            Roff("The content folder, when --content does not name one.") + "\n.TP\n" +
            ".B XDG_DATA_HOME\n" + Roff("Holds rotorguard/progress.db, the saved progress.") + "\n";
    page += ".SH EXIT STATUS\n";
    for (const ExitStatus& status : kExitStatuses)
        page += ".TP\n.B " + std::to_string(status.code) + "\n" + Roff(status.meaning) + "\n";
    return page;
}
