#pragma once

// What a program file says about the program: its signature, versions and icons, kept in
// the file's attributes. A program on Linux is copied about by installers that drop
// extended attributes, so these are set on the installed file by whoever installs it, and
// a program should not rely on them being there: the desktop learns the signature and the
// document types from the program's .desktop and MIME files instead.

#include "platform/storage/NodeInfo.h"

class BFile;

enum icon_size {
    B_MINI_ICON = 16,
    B_LARGE_ICON = 32,
};

// Icons are square 8-bit colour-mapped pictures, one byte a pixel, row by row.
enum : type_code {
    B_MINI_ICON_TYPE = 'MICN',
    B_LARGE_ICON_TYPE = 'ICON',
    B_VERSION_INFO_TYPE = 'APPV',
};

enum version_kind {
    B_APP_VERSION_KIND,
    B_SYSTEM_VERSION_KIND,
};

struct version_info {
    uint32 major = 0;
    uint32 middle = 0;
    uint32 minor = 0;
    uint32 variety = 0;
    uint32 internal = 0;
    char short_info[64] = {};
    char long_info[256] = {};
};

class BAppFileInfo : public BNodeInfo {
public:
    BAppFileInfo() = default;
    explicit BAppFileInfo(BFile* file);

    status_t SetTo(BFile* file);

    // signature holds at least B_MIME_TYPE_LENGTH bytes.
    status_t GetSignature(char* signature) const;
    status_t SetSignature(const char* signature);
    status_t GetVersionInfo(version_info* info, version_kind kind) const;
    status_t SetVersionInfo(const version_info* info, version_kind kind);
    // bits holds which × which bytes.
    status_t GetIcon(void* bits, size_t length, icon_size which) const;
    // Null bits removes the icon.
    status_t SetIcon(const void* bits, size_t length, icon_size which);
};
