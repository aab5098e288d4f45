#pragma once

// Writing and reading the fields of an archive. Writers stop at the first field that
// fails and keep its status; readers give a default for a field that is missing or of
// another type.

#include "platform/app/Archivable.h"
#include "platform/app/Message.h"
#include "platform/support/GraphicsDefs.h"

#include <memory>

// The code of an archive message.
inline constexpr uint32 ARCHIVE_CODE = 'ARCV';

class FieldWriter {
public:
    // Writes nothing when status already tells of a failure.
    FieldWriter(BMessage* into, status_t status)
        : into(into)
        , status(status)
    {
    }

    FieldWriter& Bool(const char* name, bool value);
    FieldWriter& Int32(const char* name, int32 value);
    FieldWriter& Int64(const char* name, int64 value);
    FieldWriter& Double(const char* name, double value);
    FieldWriter& String(const char* name, const BString& value);
    // Four bytes, red, green, blue and alpha, under 'RGBC'.
    FieldWriter& Color(const char* name, rgb_color value);
    FieldWriter& Message(const char* name, const BMessage& value);
    FieldWriter& Message(const char* name, BMessage&& value);
    // Ends an object's archive: the string field "class", then the code 'ARCV'.
    FieldWriter& ClassName(const char* className);

    status_t Status() const { return status; }

private:
    template <typename Add>
    FieldWriter& Write(Add add);

    BMessage* into;
    status_t status;
};

bool FindBoolOr(const BMessage* archive, const char* name, bool fallback);
int32 FindInt32Or(const BMessage* archive, const char* name, int32 fallback);
int64 FindInt64Or(const BMessage* archive, const char* name, int64 fallback);
double FindDoubleOr(const BMessage* archive, const char* name, double fallback);
// The item at index of a double field.
double FindDoubleOr(const BMessage* archive, const char* name, int32 index, double fallback);
// A colour of other than four bytes counts as missing.
rgb_color FindColorOr(const BMessage* archive, const char* name, rgb_color fallback);

// The object that an archive builds (of whichever registered class its "class" names)
// when it is a T; anything else it builds is destroyed.
template <typename T>
std::unique_ptr<T> InstantiateAs(const BMessage* archive)
{
    // Building reads the archive and never changes it; the kit's signature predates const.
    std::unique_ptr<BArchivable> object(instantiate_object(const_cast<BMessage*>(archive)));
    if (auto* built = dynamic_cast<T*>(object.get())) {
        object.release();
        return std::unique_ptr<T>(built);
    }
    return nullptr;
}
