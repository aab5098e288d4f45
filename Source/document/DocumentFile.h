#pragma once

// The document file: the eight bytes "QZTVNB00", then one flattened message. The same
// bytes make the built-in template among the application's resources.
//
// Reading takes untrusted bytes: it never reads a file larger than MAX_DOCUMENT_SIZE, and
// the message reader checks every length against what remains.

#include "platform/app/Message.h"
#include "platform/storage/FileMapping.h"
#include "platform/storage/Node.h"
#include "platform/storage/Resources.h"

inline constexpr char SAVE_FILE_MAGIC_TAG[] = "QZTVNB00";
inline constexpr size_t SAVE_FILE_MAGIC_LENGTH = sizeof SAVE_FILE_MAGIC_TAG - 1;
inline constexpr const char* SAVE_FILE_TYPE = "application/x-vnd.trevale-N-Body-Simulation";
inline constexpr const char* APP_SIG = "application/x-vnd.trevale-Orvane";
// The extension by which the desktop knows documents besides their signature.
inline constexpr const char* DOCUMENT_EXTENSION = ".orvane";
inline constexpr type_code TEMPLATE_RESOURCE_TYPE = 'ovrf';
inline constexpr int32 TEMPLATE_RESOURCE_ID = 0;
// A body takes about 480 bytes in a document, so a simulation of 10,000 bodies that logged
// 100 epochs takes 480 MB: room for twice that. Reading holds the file mapped and about
// two and a half times its size in memory, so the limit also bounds what opening a file
// can ask for.
inline constexpr off_t MAX_DOCUMENT_SIZE = off_t(1) << 30;

// Reads the document that the bytes hold. B_BAD_TYPE when they do not start with the
// signature (a short buffer included), B_BAD_DATA when the message after it does not read.
status_t ReadDocument(const void* bytes, size_t size, BMessage* document);

// Reads the document that a mapped file holds, as ReadDocument, but B_BAD_DATA, and an
// empty document, when the file was cut short while it was read.
status_t ReadDocument(const FileMapping& bytes, BMessage* document);

// Reads a document file, following links; the file's own status when it cannot be opened
// or read, B_NOT_ALLOWED when it is larger than MAX_DOCUMENT_SIZE, otherwise as the
// ReadDocument of its mapping.
status_t ReadDocumentFile(const char* path, BMessage* document);

// Replaces the file at path with the document, all at once, and gives it the document's
// file type and preferred application where the file system keeps attributes. On any
// failure the old file stays as it was and the status says why; a document too large to
// be read back (B_NOT_ALLOWED) is not written.
status_t WriteDocumentFile(const char* path, const BMessage& document);

// Gives a node the document's file type and preferred application, or, when
// onlyWhereMissing is set, whichever of the two it lacks. The first failure is returned;
// a file system without attributes fails here and nowhere else.
status_t MarkAsDocument(BNode* node, bool onlyWhereMissing);

// The built-in template, the resource 'ovrf' 0. B_NAME_NOT_FOUND when there is none,
// otherwise as ReadDocument.
status_t ReadTemplate(const BResources* resources, BMessage* document);
