/*
 * Stores a program's signature, versions and icons as typed attributes on the file that SetTo
 * attaches. Each getter and setter picks an attribute name and type, checks its arguments, and
 * leaves the reading or writing to helpers inherited from BNodeInfo. Version records are packed
 * byte by byte into a fixed layout, so the stored form depends neither on struct padding nor on
 * the machine's byte order.
 */
#include "platform/storage/AppFileInfo.h"

#include "platform/storage/File.h"

#include <cstring>

static constexpr const char* SIGNATURE_ATTR = "app.signature";
static constexpr size_t VERSION_NUMBERS = 5;
// 5 numbers of 4 bytes, then 64 and 256 bytes of text, make 340 bytes. Changing a text length in
// version_info changes the stored format.
static constexpr size_t VERSION_SIZE
    = VERSION_NUMBERS * 4 + sizeof version_info::short_info + sizeof version_info::long_info;

static const char* VersionAttr(version_kind kind)
{
    return kind == B_SYSTEM_VERSION_KIND ? "app.system_version" : "app.version";
}

// On false, name and type are left unset, so callers must test the result before using them.
static bool IconAttr(icon_size which, const char** name, type_code* type)
{
    if (which == B_MINI_ICON) {
        *name = "app.icon.mini";
        *type = B_MINI_ICON_TYPE;
    } else if (which == B_LARGE_ICON) {
        *name = "app.icon.large";
        *type = B_LARGE_ICON_TYPE;
    } else {
        return false;
    }
    return true;
}

BAppFileInfo::BAppFileInfo(BFile* file)
{
    SetTo(file);
}

status_t BAppFileInfo::SetTo(BFile* file)
{
    return BNodeInfo::SetTo(file);
}

status_t BAppFileInfo::GetSignature(char* signature) const
{
    return ReadMimeAttr(SIGNATURE_ATTR, signature);
}

status_t BAppFileInfo::SetSignature(const char* signature)
{
    return WriteMimeAttr(SIGNATURE_ATTR, signature);
}

// The numbers are little-endian 32-bit words, then the two texts at their full lengths.
status_t BAppFileInfo::GetVersionInfo(version_info* info, version_kind kind) const
{
    if (!info)
        return B_BAD_VALUE;
    uint8 bytes[VERSION_SIZE];
    status_t result = ReadFixedAttr(VersionAttr(kind), B_VERSION_INFO_TYPE, bytes, sizeof bytes);
    if (result != B_OK)
        return result;
    uint32* numbers[VERSION_NUMBERS] = { &info->major, &info->middle, &info->minor, &info->variety, &info->internal };
    for (size_t i = 0; i < VERSION_NUMBERS; i++) {
        const uint8* word = bytes + 4 * i;
        *numbers[i] = word[0] | word[1] << 8 | word[2] << 16 | uint32(word[3]) << 24;
    }
    memcpy(info->short_info, bytes + 4 * VERSION_NUMBERS, sizeof info->short_info);
    memcpy(info->long_info, bytes + 4 * VERSION_NUMBERS + sizeof info->short_info, sizeof info->long_info);
    // A stored text may fill its whole field, so the last byte is overwritten to keep both strings
    // terminated.
    info->short_info[sizeof info->short_info - 1] = '\0';
    info->long_info[sizeof info->long_info - 1] = '\0';
    return B_OK;
}

status_t BAppFileInfo::SetVersionInfo(const version_info* info, version_kind kind)
{
    if (!info)
        return B_BAD_VALUE;
    uint8 bytes[VERSION_SIZE];
    const uint32 numbers[VERSION_NUMBERS] = { info->major, info->middle, info->minor, info->variety, info->internal };
    for (size_t i = 0; i < VERSION_NUMBERS; i++) {
        for (size_t b = 0; b < 4; b++)
            bytes[4 * i + b] = uint8(numbers[i] >> (8 * b));
    }
    memcpy(bytes + 4 * VERSION_NUMBERS, info->short_info, sizeof info->short_info);
    memcpy(bytes + 4 * VERSION_NUMBERS + sizeof info->short_info, info->long_info, sizeof info->long_info);
    return WriteAttrOrRemove(VersionAttr(kind), B_VERSION_INFO_TYPE, bytes, sizeof bytes);
}

status_t BAppFileInfo::GetIcon(void* bits, size_t length, icon_size which) const
{
    const char* name;
    type_code type;
    // The enum value is the side in pixels, so a mini icon needs exactly 16 * 16 = 256 bytes and a
    // large one 1024.
    if (!IconAttr(which, &name, &type) || length != size_t(which) * which)
        return B_BAD_VALUE;
    return ReadFixedAttr(name, type, bits, length);
}

status_t BAppFileInfo::SetIcon(const void* bits, size_t length, icon_size which)
{
    const char* name;
    type_code type;
    // The length matters only when there are bits to store; removal accepts any length.
    if (!IconAttr(which, &name, &type) || (bits && length != size_t(which) * which))
        return B_BAD_VALUE;
    return WriteAttrOrRemove(name, type, bits, length);
}
