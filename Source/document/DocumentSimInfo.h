#pragma once

// The calculator's pacing in a document, and the index of the next default body name.

#include "platform/app/Message.h"

class Calculator;

// Adds "Segment length", "Updates per sec" and "Body Name Index".
status_t SetSimInfo(BMessage* document, const Calculator* calculator, int32 bodyNameIndex);

// Sets the calculator's updates per second (rounded to a whole number) and segment length
// from the document, each only when it is there. A rate that is no number, or beyond the
// range of a whole number, is left out. "Body Name Index" is read with the epochs.
void FindSimInfo(const BMessage* document, Calculator* calculator);
