// --help and --version, printed without Qt.
#include "ProgramOptions.h"

#include <cstdio>
#include <cstring>

namespace kestrel {

// Picks one of two constant texts and prints it to stdout, without building a string.
// AnswerInfoOption goes through the arguments in order and acts on the first one it knows, so at
// most one text is printed in a run. UsageText and VersionText return string literals, which live
// as long as the program and must not be freed.
const char* UsageText() {
    return "Usage: kestrel [--frame-stats] [FILE]\n"
           "\n"
           "QZR Kestrel, the map editor of QZR: draws the game's level files (.mapa)\n"
           "and takes the map out of its demo recordings (.qdm).\n"
           "\n"
           "Arguments:\n"
           "  FILE             a map (.mapa) or demo (.qdm) to open at start-up; a file\n"
           "                   that does not exist is ignored\n"
           "\n"
           "Options:\n"
           "  --frame-stats    print the map view's paint and input times when the\n"
           "                   editor closes\n"
           "  -h, --help       print this text and exit\n"
           "  --version        print the version and exit\n"
           "\n"
           "Qt's own options (-platform, -style, ...) are understood as well.\n"
           "\n"
           "Environment:\n"
           "  XDG_CONFIG_HOME  the settings file is $XDG_CONFIG_HOME/qzr/editor.ini\n"
           "                   (default ~/.config/qzr/editor.ini)\n"
           "  XDG_DATA_HOME    recovery copies go to $XDG_DATA_HOME/qzr/editor/recovery\n"
           "                   (default ~/.local/share/qzr/editor/recovery)\n"
           "  PATH             where wine is looked for, to start a Windows build of QZR\n"
           "  DISPLAY, WAYLAND_DISPLAY, QT_QPA_PLATFORM\n"
           "                   the display the window opens on, as for every Qt program\n"
           "  KESTREL_RUN_ACTIONS\n"
           "                   commands (action names, separated by commas) run once the\n"
           "                   window shows, as if chosen; for tests\n"
           "  KESTREL_EXIT_AFTER_FIRST_PAINT\n"
           "                   1: print the time to the first painted frame and quit; for\n"
           "                   the start-up benchmark\n";
}

// The three pieces are joined while compiling, so KESTREL_VERSION has to be a macro for a string
// literal; a variable would not compile here.
const char* VersionText() {
    return "kestrel " KESTREL_VERSION "\n";
}

// The comparison is exact and starts after the program name: "--help" matches, "--help=all" does
// not.
int AnswerInfoOption(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        // Set back to null for every argument, so the test below speaks of this argument alone.
        const char* text = nullptr;
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0)
            text = UsageText();
        else if (std::strcmp(argv[i], "--version") == 0)
            text = VersionText();
        if (!text)
            continue;
        // A closed or full stdout is an error like any failed output.
        const bool written = std::fputs(text, stdout) >= 0 && std::fflush(stdout) == 0;
        // Returning from inside the loop leaves later options unread: "--version --help" prints
        // only the version and gives 0, or 1 when the write or the flush failed.
        return written ? 0 : 1;
    }
    // Also reached when there are no arguments at all; the value differs from both exit codes.
    return -1;
}

} // namespace kestrel
