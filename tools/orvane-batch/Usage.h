#pragma once

// The help of orvane-batch: the whole tool's, and each command's.

// The help of a command (new, import, export, info, run, render), or of the tool for null; null
// for a command there is none of.
const char* CommandUsage(const char* command);

// Prints a command's help on stdout, for --help; returns the exit code 0.
int PrintUsage(const char* command);
