/*
 * Answers with a time that is NaN and deletes any state handed in.
 */
#include "model/NullEpoch.h"

#include "platform/app/Message.h"

#include <cmath>

double NullEpoch::Time() const
{
    return NAN;
}

void NullEpoch::SetCalculatorState(BMessage* state)
{
    delete state;
}
