/*
 * Builds the two sentences that tell the user why a file could not be opened or saved, by joining
 * interface labels around the file's name. Opening has its own wording for four statuses and the
 * system's for the rest, while saving uses the system's wording throughout. A missing label adds
 * nothing, so the rest of the sentence still appears.
 */
#include "app/DocumentProblems.h"

#include "app/SimApp.h"
#include "platform/support/Errors.h"

namespace {

constexpr long COULD_NOT_OPEN_LABEL = 3104;
constexpr long OPEN_REASON_LABEL = 3105;
constexpr long COULD_NOT_SAVE_LABEL = 3106;
constexpr long IN_FOLDER_LABEL = 3107;
constexpr long NOTHING_CHANGED_LABEL = 3108;
constexpr long NOT_A_DOCUMENT_LABEL = 3109;
constexpr long DAMAGED_LABEL = 3110;
constexpr long TOO_LARGE_LABEL = 3111;
constexpr long A_FOLDER_LABEL = 3112;

// Why a file is no document, in the words of the labels where the reader has its own
// reasons, otherwise the system's.
const char* Reason(status_t why)
{
    switch (why) {
    case B_BAD_TYPE:
        return interface_label_or(NOT_A_DOCUMENT_LABEL);
    case B_BAD_DATA:
        return interface_label_or(DAMAGED_LABEL);
    case B_NOT_ALLOWED:
        return interface_label_or(TOO_LARGE_LABEL);
    case B_IS_A_DIRECTORY:
        return interface_label_or(A_FOLDER_LABEL);
    default:
        return strerror_status(why);
    }
}

} // namespace

BString OpenFailureText(const entry_ref& file, status_t why)
{
    BString text(interface_label_or(COULD_NOT_OPEN_LABEL));
    text << file.name.c_str() << interface_label_or(OPEN_REASON_LABEL) << Reason(why) << ".";
    return text;
}

BString SaveFailureText(const entry_ref& file, status_t why)
{
    BString text(interface_label_or(COULD_NOT_SAVE_LABEL));
    // No full stop is added after the reason, unlike in OpenFailureText: the last label follows it
    // directly and must bring its own punctuation.
    text << file.name.c_str() << interface_label_or(IN_FOLDER_LABEL) << file.directory.c_str() << ": "
         << strerror_status(why) << interface_label_or(NOTHING_CHANGED_LABEL);
    return text;
}
