#pragma once

// The commands of orvane-batch. Each takes the arguments after its name and returns the
// program's exit code, having printed any error as one line on stderr.

int NewCommand(int argc, char** argv);
int ImportCommand(int argc, char** argv);
int ExportCommand(int argc, char** argv);
int InfoCommand(int argc, char** argv);
int RunCommand(int argc, char** argv);
// Only where the program is built with its windows: it draws as they do.
int RenderCommand(int argc, char** argv);
