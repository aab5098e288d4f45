/*
 * Converts a preference set to and from its byte format. Encode writes the header and then the
 * entries in key order, so equal sets give equal bytes. Decode reads the same fields in the same
 * order through Reader, which checks each length against the bytes left, and hands over the
 * entries only once the whole input has been accepted.
 */
#include "platform/prefs/PreferenceFile.h"

#include <cstring>

static constexpr char MAGIC[4] = { 'O', 'P', 'R', 'F' };
static constexpr uint16 VERSION = 1;
static constexpr size_t HEADER_SIZE = 4 + 2 + 2 + 4;
// Key length, type and data length: the 10 bytes an entry takes even before its key and data.
static constexpr size_t ENTRY_OVERHEAD = 2 + 4 + 4;

// Writes the lowest byte first on any machine: 0x0102 at width 2 becomes 02 01.
static void PutNumber(std::vector<char>* bytes, uint32 value, size_t width)
{
    for (size_t i = 0; i < width; i++)
        bytes->push_back(char(value >> (8 * i)));
}

// Reads from a span of bytes, refusing to go past its end.
class Reader {
public:
    Reader(const char* bytes, size_t size)
        : at(bytes)
        , left(size)
    {
    }

    bool Number(size_t width, uint32* value)
    {
        if (left < width)
            return false;
        *value = 0;
        // The cast to uint8 matters where char is signed: a byte such as 0x80 would otherwise
        // extend its sign into the higher bytes.
        for (size_t i = 0; i < width; i++)
            *value |= uint32(uint8(at[i])) << (8 * i);
        Skip(width);
        return true;
    }

    // Gives a pointer into the input, not a copy, so it is valid only as long as the input is.
    bool Bytes(size_t count, const char** bytes)
    {
        if (left < count)
            return false;
        *bytes = at;
        Skip(count);
        return true;
    }

    size_t Left() const { return left; }

private:
    void Skip(size_t count)
    {
        at += count;
        left -= count;
    }

    const char* at;
    size_t left;
};

bool PreferenceFile::IsValidKey(const char* key)
{
    // The scan stops after MAX_KEY_LENGTH + 1 bytes, enough to tell that a key is too long without
    // reading all of it.
    return key && key[0] && strnlen(key, MAX_KEY_LENGTH + 1) <= MAX_KEY_LENGTH;
}

size_t PreferenceFile::EntrySize(size_t keyLength, size_t dataLength)
{
    return ENTRY_OVERHEAD + keyLength + dataLength;
}

size_t PreferenceFile::EncodedSize(const PreferenceEntries& entries)
{
    size_t size = HEADER_SIZE;
    for (const auto& [key, entry] : entries)
        size += EntrySize(key.size(), entry.data.size());
    return size;
}

// Keys are expected to satisfy IsValidKey, which is not checked here; their length is written in
// two bytes.
void PreferenceFile::Encode(const PreferenceEntries& entries, std::vector<char>* bytes)
{
    bytes->clear();
    bytes->reserve(EncodedSize(entries));
    bytes->insert(bytes->end(), MAGIC, MAGIC + sizeof MAGIC);
    PutNumber(bytes, VERSION, 2);
    PutNumber(bytes, 0, 2);
    PutNumber(bytes, (uint32)entries.size(), 4);
    for (const auto& [key, entry] : entries) {
        PutNumber(bytes, (uint32)key.size(), 2);
        bytes->insert(bytes->end(), key.begin(), key.end());
        PutNumber(bytes, entry.type, 4);
        PutNumber(bytes, (uint32)entry.data.size(), 4);
        bytes->insert(bytes->end(), entry.data.begin(), entry.data.end());
    }
}

status_t PreferenceFile::Decode(const void* bytes, size_t size, PreferenceEntries* entries)
{
    entries->clear();
    if (!bytes || size > MAX_SIZE)
        return B_BAD_DATA;
    Reader reader(static_cast<const char*>(bytes), size);
    const char* magic;
    uint32 version, flags, count;
    // The reads must stay in this order, since each one advances the reader. The count is checked
    // against the smallest possible entry: with 32 bytes left, a count above 3 is refused before
    // the loop.
    if (!reader.Bytes(sizeof MAGIC, &magic) || memcmp(magic, MAGIC, sizeof MAGIC) != 0 || !reader.Number(2, &version)
        || version != VERSION || !reader.Number(2, &flags) || flags != 0 || !reader.Number(4, &count)
        || count > reader.Left() / ENTRY_OVERHEAD)
        return B_BAD_DATA;

    PreferenceEntries read;
    for (uint32 i = 0; i < count; i++) {
        uint32 keyLength, type, dataLength;
        const char* key;
        const char* data;
        // A zero byte inside a key is refused, since such a key could not be given as a C string.
        if (!reader.Number(2, &keyLength) || keyLength == 0 || keyLength > MAX_KEY_LENGTH
            || !reader.Bytes(keyLength, &key) || memchr(key, '\0', keyLength) || !reader.Number(4, &type)
            || !reader.Number(4, &dataLength) || !reader.Bytes(dataLength, &data))
            return B_BAD_DATA;
        PreferenceEntry entry;
        entry.type = type;
        entry.data.assign(data, data + dataLength);
        // emplace does not replace an existing key, so a duplicate is reported here and the whole
        // set is refused.
        if (!read.emplace(std::string(key, keyLength), std::move(entry)).second)
            return B_BAD_DATA;
    }
    if (reader.Left() != 0)
        return B_BAD_DATA;
    *entries = std::move(read);
    return B_OK;
}
