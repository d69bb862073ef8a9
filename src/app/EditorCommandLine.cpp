// The editor's own options, laid out like kestrel-tool's help so that one
// check holds both against their manuals.
#include "EditorCommandLine.h"

#include <cerrno>
#include <cstring>

namespace kestrel {

// Builds the help and version texts as strings and prints one of them on request, with the C
// library alone. AnswerInformationOptions looks through the arguments, fetches the matching text
// and writes it to the caller's stream. Its result steers main: zero or more is the exit code and
// ends the program at once, while -1 lets the start go on.
std::string EditorHelpText() {
    return "Usage: kestrel [options] [FILE]\n"
           "QZR Kestrel, the map editor of the 2-D shooter QZR: draws and edits the\n"
           "game's level files (.mapa) and takes the map out of demo recordings (.qdm).\n"
           "\n"
           "Options:\n"
           "  -h, --help     Displays this help and exits.\n"
           "  -v, --version  Displays version information and exits.\n"
           "  --frame-stats  Prints the paint and input times of the map view when the\n"
           "                 editor closes.\n"
           "\n"
           "Arguments:\n"
           "  FILE           A map (.mapa) or demo (.qdm) to open at start-up.\n"
           "\n"
           "Environment:\n"
           "  XDG_CONFIG_HOME                 The settings file is\n"
           "                                  $XDG_CONFIG_HOME/qzr/editor.ini (default\n"
           "                                  ~/.config).\n"
           "  XDG_DATA_HOME                   Recovery copies are kept in\n"
           "                                  $XDG_DATA_HOME/qzr/editor/recovery (default\n"
           "                                  ~/.local/share).\n"
           "  PATH                            Where wine is looked for, to start a Windows\n"
           "                                  build of QZR.\n"
           "  QT_QPA_PLATFORM                 The Qt platform to draw on: xcb, wayland,\n"
           "                                  offscreen.\n"
           "  KESTREL_RUN_ACTIONS             Commands (action names, comma-separated) run\n"
           "                                  once the window shows, as if chosen.\n"
           "  KESTREL_EXIT_AFTER_FIRST_PAINT  1: prints the time to the first painted\n"
           "                                  frame and quits.\n"
           "\n"
           "Exit codes: 0 the window was closed, 1 the help or version could not be\n"
           "written.\n";
}

std::string EditorVersionText() {
    return std::string("kestrel ") + KESTREL_VERSION + "\n";
}

int AnswerInformationOptions(int argc, char** argv, std::FILE* out) {
    std::string text;
    // The loop stops as soon as a text is chosen, so the first known option wins: "--version
    // --help" prints the version alone. Other arguments are passed over, so "level.mapa -v" prints
    // the version too.
    for (int i = 1; i < argc && text.empty(); ++i) {
        const char* arg = argv[i];
        if (std::strcmp(arg, "-h") == 0 || std::strcmp(arg, "--help") == 0)
            text = EditorHelpText();
        else if (std::strcmp(arg, "-v") == 0 || std::strcmp(arg, "--version") == 0)
            text = EditorVersionText();
    }
    // Neither text is ever empty, so an empty string here means that no argument matched.
    if (text.empty())
        return -1;
    // A help that did not reach its reader (a full disk, a closed pipe) is
    // no success.
    errno = 0;
    // fputs may leave the text in the stream's buffer, where a full disk goes unnoticed; the flush
    // brings that failure out while it can still change the exit code.
    const bool written = std::fputs(text.c_str(), out) >= 0 && std::fflush(out) == 0;
    if (written)
        return 0;
    // errno was cleared before the write, so a value here was not left by an earlier call. If the
    // failure set none, EIO stands in and the message does not end in "Success".
    std::fprintf(stderr, "kestrel: cannot write the output: %s\n",
                 std::strerror(errno != 0 ? errno : EIO));
    return 1;
}

} // namespace kestrel
