/*
 * Implements the string's editing and searching on top of std::string. Positions and lengths count
 * bytes, not characters; only CountChars looks at UTF-8. The editing methods return the string
 * itself for chaining, and they leave it unchanged when given a position out of range. Searches
 * return an offset or a negative status, so callers test for a result below zero.
 */
#include "platform/support/String.h"

#include <algorithm>
#include <cctype>
#include <cstring>

BString::BString(const char* s, int32 maxLength)
{
    SetTo(s, maxLength);
}

int32 BString::CountChars() const
{
    int32 count = 0;
    for (unsigned char c : text)
        if ((c & 0xC0) != 0x80)
            count++;
    return count;
}

BString& BString::SetTo(const char* s)
{
    text = s ? s : "";
    return *this;
}

BString& BString::SetTo(const char* s, int32 maxLength)
{
    if (s == nullptr || maxLength <= 0) {
        text.clear();
        return *this;
    }
    // strnlen stops at a zero byte or at maxLength, so the source needs no terminator within that
    // many bytes.
    text.assign(s, strnlen(s, (size_t)maxLength));
    return *this;
}

BString& BString::Append(const char* s)
{
    if (s)
        text += s;
    return *this;
}

BString& BString::Append(const char* s, int32 length)
{
    if (s && length > 0)
        text.append(s, strnlen(s, (size_t)length));
    return *this;
}

BString& BString::Prepend(const char* s)
{
    if (s)
        text.insert(0, s);
    return *this;
}

BString& BString::Insert(const char* s, int32 position)
{
    if (s && position >= 0 && position <= Length())
        text.insert((size_t)position, s);
    return *this;
}

BString& BString::Truncate(int32 newLength)
{
    // Only shortens. The cut falls at a byte, so the caller must choose an offset that does not
    // split a character.
    if (newLength >= 0 && newLength < Length())
        text.resize((size_t)newLength);
    return *this;
}

BString& BString::Remove(int32 from, int32 length)
{
    if (from >= 0 && from < Length() && length > 0)
        text.erase((size_t)from, (size_t)length);
    return *this;
}

BString& BString::ReplaceAll(const char* pattern, const char* with)
{
    // An empty pattern matches everywhere, so the loop below could go on without end.
    if (!pattern || !*pattern)
        return *this;
    std::string replacement = with ? with : "";
    size_t patternLength = std::strlen(pattern);
    size_t at = 0;
    while ((at = text.find(pattern, at)) != std::string::npos) {
        text.replace(at, patternLength, replacement);
        // Goes on after the inserted text, so replacing "a" with "aa" ends: "aba" becomes "aabaa".
        at += replacement.size();
    }
    return *this;
}

BString& BString::ToLower()
{
    // The byte is passed as unsigned because tolower is undefined for negative values other than
    // EOF.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return (char)std::tolower(c); });
    return *this;
}

BString& BString::ToUpper()
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return (char)std::toupper(c); });
    return *this;
}

BString& BString::CopyInto(BString& into, int32 from, int32 length) const
{
    // substr throws for a start past the end, so that case is caught here; a start equal to Length
    // gives an empty string.
    if (from < 0 || from > Length() || length < 0)
        into.text.clear();
    else
        into.text = text.substr((size_t)from, (size_t)length);
    return into;
}

static int32 Position(size_t at)
{
    return at == std::string::npos ? B_ERROR : (int32)at;
}

int32 BString::FindFirst(const char* s, int32 fromOffset) const
{
    if (!s || fromOffset < 0)
        return B_BAD_VALUE;
    // An offset past the end finds nothing and gives B_ERROR, not B_BAD_VALUE.
    return Position(text.find(s, (size_t)fromOffset));
}

int32 BString::FindLast(const char* s) const
{
    return s ? Position(text.rfind(s)) : B_BAD_VALUE;
}

int32 BString::FindFirst(char c) const
{
    return Position(text.find(c));
}

int32 BString::FindLast(char c) const
{
    return Position(text.rfind(c));
}

int BString::ICompare(const BString& other) const
{
    return strcasecmp(text.c_str(), other.text.c_str());
}

BString& BString::operator<<(int32 value)
{
    text += std::to_string(value);
    return *this;
}

BString& BString::operator<<(int64 value)
{
    text += std::to_string(value);
    return *this;
}

BString& BString::operator<<(double value)
{
    char buffer[64];
    // Always two decimals: 3 is appended as 3.00 in the C locale.
    std::snprintf(buffer, sizeof(buffer), "%.2f", value);
    text += buffer;
    return *this;
}
