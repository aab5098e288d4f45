/*
 * Wraps one std::string, which holds all the state, so copying and destruction need no code here.
 * The small operators forward to SetTo, Append and the += forms, which keeps the treatment of null
 * in one place. Lengths and offsets are in bytes throughout, apart from CountChars.
 */
#pragma once

// A UTF-8 string with the old kit's interface over std::string.

#include "platform/support/SupportDefs.h"

#include <string>
#include <string_view>

class BString {
public:
    BString() = default;
    // Not explicit, so a C string can be passed wherever a BString is expected; null becomes the
    // empty string.
    BString(const char* text)
        : text(text ? text : "")
    {
    }
    BString(const char* text, int32 maxLength);
    BString(std::string s)
        : text(std::move(s))
    {
    }

    // The pointer holds only until the string is next changed or destroyed.
    const char* String() const { return text.c_str(); }
    int32 Length() const { return (int32)text.size(); }
    int32 CountChars() const; // UTF-8 characters
    bool IsEmpty() const { return text.empty(); }
    const std::string& Std() const { return text; }

    BString& SetTo(const char* s);
    BString& SetTo(const char* s, int32 maxLength);
    BString& Append(const char* s);
    BString& Append(const char* s, int32 length);
    BString& Prepend(const char* s);
    BString& Insert(const char* s, int32 position);
    BString& Truncate(int32 newLength);
    BString& Remove(int32 from, int32 length);
    BString& ReplaceAll(const char* pattern, const char* with);
    BString& ToLower();
    BString& ToUpper();
    BString& CopyInto(BString& into, int32 from, int32 length) const;

    // Byte offset of the first (last) match, or B_ERROR.
    int32 FindFirst(const char* s, int32 fromOffset = 0) const;
    int32 FindLast(const char* s) const;
    int32 FindFirst(char c) const;
    int32 FindLast(char c) const;

    // Orders by byte value, so "Z" comes before "a"; ICompare ignores case.
    int Compare(const BString& other) const { return text.compare(other.text); }
    int ICompare(const BString& other) const;

    // Assigning null empties the string, whereas appending null leaves it as it was.
    BString& operator=(const char* s) { return SetTo(s); }
    BString& operator+=(const char* s) { return Append(s); }
    BString& operator+=(const BString& s)
    {
        // Appends by stored length, so zero bytes inside the other string are kept, which the C
        // string form cannot do.
        text += s.text;
        return *this;
    }
    BString& operator+=(char c)
    {
        text += c;
        return *this;
    }
    BString& operator<<(const char* s) { return Append(s); }
    BString& operator<<(const BString& s) { return *this += s; }
    BString& operator<<(char c) { return *this += c; }
    BString& operator<<(int32 value);
    BString& operator<<(int64 value);
    BString& operator<<(double value);
    // The index is not checked and must lie from 0 to Length; at Length it reads the zero
    // terminator.
    char operator[](int32 index) const { return text[index]; }

    bool operator==(const BString& o) const { return text == o.text; }
    bool operator!=(const BString& o) const { return text != o.text; }
    bool operator<(const BString& o) const { return text < o.text; }
    // Null compares equal to an empty string, matching the constructor.
    bool operator==(const char* s) const { return text == (s ? s : ""); }
    bool operator!=(const char* s) const { return !(*this == s); }

private:
    std::string text;
};
