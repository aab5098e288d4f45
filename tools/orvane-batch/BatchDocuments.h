#pragma once

// What every command of orvane-batch shares: its one-line errors, and reading and writing
// documents with an error that says what went wrong.

#include "document/ReadDamage.h"
#include "platform/app/Message.h"

#include <string>

// Exit codes: a file or a run that failed, and a command line that makes no sense.
inline constexpr int EXIT_FAILED = 1;
inline constexpr int EXIT_USAGE = 2;
// A run stopped by Ctrl+C, as shells count a program ended by SIGINT.
inline constexpr int EXIT_INTERRUPTED = 130;

// Prints "orvane-batch: what" on stderr and returns code.
int Fail(const std::string& what, int code = EXIT_FAILED);

// Why a file could not be opened for reading, in words: "cannot read X: reason", or that
// it is not a regular file.
std::string UnreadableFile(const char* path, status_t status);

// Whether two paths name one file, however they are spelt: the same device and inode, or,
// for a file not there yet, the same name in the same folder.
bool SameFile(const char* a, const char* b);

// Prints "orvane-batch: warning: PATH: what" on stderr when reading left something out.
void WarnOfDamage(const char* path, const ReadDamage& damage);

// Reads the document at path, or prints why not.
bool LoadDocument(const char* path, BMessage* document);
// Writes the document to path, or prints why not; a failed write keeps the old file.
bool SaveDocument(const char* path, const BMessage& document);
// The built-in template, or a printed error when the program lacks it.
bool LoadTemplate(BMessage* document);
