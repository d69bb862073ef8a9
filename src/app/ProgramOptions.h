// The options that only print something: --help and --version. They are
// answered before the application exists, so they need no display.
#pragma once

namespace kestrel {

// The usage text, the map argument, the options and the environment.
const char* UsageText();
// "kestrel" and the version.
const char* VersionText();

// Prints the usage or the version when the command line asks for one and
// returns the exit code; -1 when it asks for neither.
int AnswerInfoOption(int argc, char** argv);

} // namespace kestrel
