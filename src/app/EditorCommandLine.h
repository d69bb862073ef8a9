// What `kestrel --help` and `kestrel --version` print. They are answered
// before the application exists, so they work without a display.
#pragma once

#include <cstdio>
#include <string>

namespace kestrel {

std::string EditorHelpText();
// "kestrel " and the version, the same one kestrel-tool and the package carry.
std::string EditorVersionText();

// When the command line asks for the help or the version: prints it to
// `out` and returns the exit code (0, or 1 when it could not be written).
// Otherwise returns -1 and the editor starts.
int AnswerInformationOptions(int argc, char** argv, std::FILE* out);

} // namespace kestrel
