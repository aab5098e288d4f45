#pragma once

// The floating-point set-up of the one-pixel line path: where a line's columns start and
// end along its major axis, its pen's edge and step across, and the weights of its two end
// columns. The line path does this for one line at a time, and for four at once where the
// processor has four-lane vectors; both must give the same bits, so that a line's pixels do
// not hang on which of them set it up.

#include "platform/interface/Region.h"
#include "platform/support/SupportDefs.h"

struct LineSetUp {
    // Coordinates are pixel centres, alpha is 0 ... 256; rect bounds the columns.
    static LineSetUp Of(float x0, float y0, float x1, float y1, uint32 alpha, const clipping_rect& rect);

    bool steep;
    // The columns along the major axis (rows of a steep line); none when first > last.
    int32 first, last;
    // 16.16 fixed point: the pen's low edge plus half a pixel at the first column, its step
    // per column, and its extent across a column.
    int32 edge, step, width;
    // The weights of the end columns, 0 ... alpha.
    int32 alphaFirst, alphaLast;
};

// Up to CAPACITY lines at once, four to a vector where the processor has four-lane vectors:
// the lines' set-ups do not wait for one another, so their divisions and square roots
// overlap. Line i gets the same as LineSetUp::Of gives it.
struct LineSetUps {
    static constexpr int32 CAPACITY = 64;
    static constexpr int32 LANES = 4;
    // The first count lines of the arrays; rect is the same for all. Entries from count up
    // to the next multiple of LANES are read too, and must hold numbers.
    void Compute(int32 count, const clipping_rect& rect);
    LineSetUp At(int32 i) const
    {
        return { steep[i] != 0, first[i], last[i], edge[i], step[i], width[i], alphaFirst[i], alphaLast[i] };
    }

    alignas(16) float x0[CAPACITY];
    alignas(16) float y0[CAPACITY];
    alignas(16) float x1[CAPACITY];
    alignas(16) float y1[CAPACITY];
    // 0 ... 256.
    alignas(16) int32 alpha[CAPACITY];

    alignas(16) int32 steep[CAPACITY];
    alignas(16) int32 first[CAPACITY];
    alignas(16) int32 last[CAPACITY];
    alignas(16) int32 edge[CAPACITY];
    alignas(16) int32 step[CAPACITY];
    alignas(16) int32 width[CAPACITY];
    alignas(16) int32 alphaFirst[CAPACITY];
    alignas(16) int32 alphaLast[CAPACITY];
};
