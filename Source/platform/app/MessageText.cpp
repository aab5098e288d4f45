/*
 * Renders a message as readable text. ToString starts AppendText at depth 0, which appends to one
 * shared string and calls itself for nested messages. Other items go through ItemText, which
 * chooses a format by type code and reads the item's raw bytes.
 */
#include "platform/app/Message.h"

#include "platform/app/MessageField.h"

#include <array>
#include <cctype>
#include <cinttypes>
#include <cstdio>
#include <cstring>

namespace {

// A four-character code as 'abcd' when it is printable, otherwise in hexadecimal.
std::string CodeText(uint32 code)
{
    // Takes the highest byte first by shifting, so 0x61626364 gives 'abcd' whatever the machine's
    // byte order.
    char chars[4] = { char(code >> 24), char(code >> 16), char(code >> 8), char(code) };
    bool printable = true;
    for (char c : chars)
        printable = printable && std::isprint((unsigned char)c);
    char text[16];
    // chars has no terminating zero, so the precision in "%.4s" is what stops the read. A single
    // unprintable byte sends the whole code to hexadecimal.
    if (printable)
        std::snprintf(text, sizeof text, "'%.4s'", chars);
    else
        std::snprintf(text, sizeof text, "0x%08" PRIx32, code);
    return text;
}

template <typename T>
T ItemAs(std::string_view item)
{
    T value;
    // Copied rather than cast, since the view promises no alignment for T. The item must hold at
    // least sizeof(T) bytes.
    std::memcpy(&value, item.data(), sizeof value);
    return value;
}

std::string ItemText(type_code type, std::string_view item)
{
    char text[128];
    switch (type) {
    case B_BOOL_TYPE:
        return item[0] ? "true" : "false";
    case B_INT8_TYPE:
        std::snprintf(text, sizeof text, "%d", ItemAs<int8>(item));
        break;
    case B_INT16_TYPE:
        std::snprintf(text, sizeof text, "%d", ItemAs<int16>(item));
        break;
    case B_INT32_TYPE:
        std::snprintf(text, sizeof text, "%" PRId32, ItemAs<int32>(item));
        break;
    case B_INT64_TYPE:
        std::snprintf(text, sizeof text, "%" PRId64, ItemAs<int64>(item));
        break;
    case B_UINT32_TYPE:
        std::snprintf(text, sizeof text, "%" PRIu32, ItemAs<uint32>(item));
        break;
    case B_FLOAT_TYPE:
        // Nine significant digits identify a float exactly, and seventeen do so for a double.
        std::snprintf(text, sizeof text, "%.9g", ItemAs<float>(item));
        break;
    case B_DOUBLE_TYPE:
        std::snprintf(text, sizeof text, "%.17g", ItemAs<double>(item));
        break;
    case B_POINT_TYPE: {
        auto xy = ItemAs<std::array<float, 2>>(item);
        std::snprintf(text, sizeof text, "(%g, %g)", xy[0], xy[1]);
        break;
    }
    case B_RECT_TYPE: {
        auto edges = ItemAs<std::array<float, 4>>(item);
        std::snprintf(text, sizeof text, "(%g, %g, %g, %g)", edges[0], edges[1], edges[2], edges[3]);
        break;
    }
    case B_POINTER_TYPE:
        std::snprintf(text, sizeof text, "%p", ItemAs<void*>(item));
        break;
    case B_STRING_TYPE:
        return "\"" + std::string(item) + "\"";
    case B_REF_TYPE: {
        // Two strings share the item, split at the first zero byte; the second runs to the item's
        // end.
        size_t zero = item.find('\0');
        return entry_ref(std::string(item.substr(0, zero)), std::string(item.substr(zero + 1))).Path();
    }
    default: {
        std::string bytes = std::to_string(item.size()) + " bytes:";
        // Shows at most 32 bytes: an item of 40 gives "40 bytes:", 32 hexadecimal pairs and "
        // ...".
        for (size_t i = 0; i < item.size() && i < 32; i++) {
            std::snprintf(text, sizeof text, " %02x", (unsigned char)item[i]);
            bytes += text;
        }
        return item.size() > 32 ? bytes + " ..." : bytes;
    }
    }
    return text;
}

} // namespace

void BMessage::AppendText(std::string& text, int depth) const
{
    // The opening line below gets no indent, because a nested message continues the line its
    // parent began.
    std::string indent((size_t)depth * 2, ' ');
    text += "BMessage(" + CodeText(what) + ") {\n";
    for (const Field& field : fields) {
        for (int32 i = 0; i < field.CountItems(); i++) {
            text += indent + "  \"" + std::string(field.Name()) + "\" " + CodeText(field.type) + "[" + std::to_string(i)
                + "] = ";
            // The nested text ends with its own newline after the brace, so only the other branch
            // adds one.
            if (field.type == B_MESSAGE_TYPE)
                field.Messages()[(size_t)i].AppendText(text, depth + 1);
            else
                text += ItemText(field.type, field.Item(i)) + "\n";
        }
    }
    text += indent + "}\n";
}

std::string BMessage::ToString() const
{
    std::string text;
    AppendText(text, 0);
    return text;
}

void BMessage::PrintToStream() const
{
    // fputs prints percent signs in the text as they are, where a printf format would interpret
    // them.
    std::fputs(ToString().c_str(), stdout);
}
