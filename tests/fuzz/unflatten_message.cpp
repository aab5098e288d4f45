// Unflattens arbitrary bytes. The flattened form has one spelling for each message, so what
// is accepted must flatten back to the very bytes it came from, and read again to the same
// message; nothing may crash or read out of bounds on the way.

#include "platform/app/Message.h"

#include <cstdlib>
#include <cstring>
#include <vector>

static std::vector<char> Flat(const BMessage& message)
{
    ssize_t size = message.FlattenedSize();
    if (size < 0)
        std::abort();
    std::vector<char> bytes((size_t)size);
    if (message.Flatten(bytes.data(), size) != B_OK)
        std::abort();
    return bytes;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    BMessage message;
    if (message.Unflatten(reinterpret_cast<const char*>(data), (ssize_t)size) != B_OK)
        return 0;
    std::vector<char> first = Flat(message);
    if (first.size() != size || std::memcmp(first.data(), data, size) != 0)
        std::abort();
    BMessage again;
    if (again.Unflatten(first.data(), (ssize_t)first.size()) != B_OK)
        std::abort();
    if (Flat(again) != first || !again.HasSameData(message))
        std::abort();
    (void)message.ToString();
    return 0;
}
