/*
 * Adds typed fields to a message and reads them back with defaults. The typed writers pass their
 * add call to Write, which runs it only while status holds no error, so a chain of calls needs one
 * look at Status at its end. The readers hand their own fallback parameter to the message as the
 * place to write to, and so count on a failed find leaving it untouched.
 */
#include "model/ArchiveFields.h"

#include <cstring>

template <typename Add>
FieldWriter& FieldWriter::Write(Add add)
{
    // Errors are negative, so a positive status from an earlier step still lets the writing go on.
    if (status >= B_OK)
        status = add();
    return *this;
}

FieldWriter& FieldWriter::Bool(const char* name, bool value)
{
    return Write([&] { return into->AddBool(name, value); });
}

FieldWriter& FieldWriter::Int32(const char* name, int32 value)
{
    return Write([&] { return into->AddInt32(name, value); });
}

FieldWriter& FieldWriter::Int64(const char* name, int64 value)
{
    return Write([&] { return into->AddInt64(name, value); });
}

FieldWriter& FieldWriter::Double(const char* name, double value)
{
    return Write([&] { return into->AddDouble(name, value); });
}

FieldWriter& FieldWriter::String(const char* name, const BString& value)
{
    return Write([&] { return into->AddString(name, value); });
}

FieldWriter& FieldWriter::Color(const char* name, rgb_color value)
{
    // The struct's bytes are stored as they lie in memory, so the layout of rgb_color is part of
    // the archive format.
    return Write([&] { return into->AddData(name, B_RGB_COLOR_TYPE, &value, sizeof value); });
}

FieldWriter& FieldWriter::Message(const char* name, const BMessage& value)
{
    return Write([&] { return into->AddMessage(name, &value); });
}

FieldWriter& FieldWriter::Message(const char* name, BMessage&& value)
{
    // When status already holds an error the lambda does not run, and value is not moved from.
    return Write([&] { return into->AddMessage(name, std::move(value)); });
}

FieldWriter& FieldWriter::ClassName(const char* className)
{
    String("class", className);
    // Adding the class name may itself have failed, so status is tested again: the message gets
    // the archive code only when every field before it went in.
    if (status >= B_OK)
        into->what = ARCHIVE_CODE;
    return *this;
}

bool FindBoolOr(const BMessage* archive, const char* name, bool fallback)
{
    archive->FindBool(name, &fallback);
    return fallback;
}

int32 FindInt32Or(const BMessage* archive, const char* name, int32 fallback)
{
    archive->FindInt32(name, &fallback);
    return fallback;
}

int64 FindInt64Or(const BMessage* archive, const char* name, int64 fallback)
{
    archive->FindInt64(name, &fallback);
    return fallback;
}

double FindDoubleOr(const BMessage* archive, const char* name, double fallback)
{
    return FindDoubleOr(archive, name, 0, fallback);
}

double FindDoubleOr(const BMessage* archive, const char* name, int32 index, double fallback)
{
    archive->FindDouble(name, index, &fallback);
    return fallback;
}

rgb_color FindColorOr(const BMessage* archive, const char* name, rgb_color fallback)
{
    const void* data = nullptr;
    ssize_t size = 0;
    // The size is compared before the copy, because memcpy would otherwise read past the end of a
    // shorter item.
    if (archive->FindData(name, B_RGB_COLOR_TYPE, &data, &size) == B_OK && size == sizeof fallback)
        std::memcpy(&fallback, data, sizeof fallback);
    return fallback;
}
