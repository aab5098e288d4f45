/*
 * Each code is a four-character literal held in 32 bits. The language leaves the value of such
 * literals to the compiler, so stored data reads back only where compilers pack the characters
 * alike.
 */
#pragma once

// The type codes under which message fields, attributes and resources are stored.

#include <cstdint>

enum : uint32_t {
    B_ANY_TYPE = 'ANYT',
    B_BOOL_TYPE = 'BOOL',
    B_CHAR_TYPE = 'CHAR',
    B_INT8_TYPE = 'BYTE',
    B_INT16_TYPE = 'SHRT',
    B_INT32_TYPE = 'LONG',
    B_INT64_TYPE = 'LLNG',
    B_UINT32_TYPE = 'ULNG',
    B_FLOAT_TYPE = 'FLOT',
    B_DOUBLE_TYPE = 'DBLE',
    B_STRING_TYPE = 'CSTR',
    B_POINT_TYPE = 'BPNT',
    B_RECT_TYPE = 'RECT',
    B_MESSAGE_TYPE = 'MSGG',
    B_POINTER_TYPE = 'PNTR',
    B_REF_TYPE = 'RREF',
    B_RGB_COLOR_TYPE = 'RGBC',
    B_RAW_TYPE = 'RAWT',
    B_MIME_STRING_TYPE = 'MIMS',
    B_MIME_TYPE = 'MIME',
    B_ASCII_TYPE = 'TEXT',
};
