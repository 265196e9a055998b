/*
 * Measures what is left of a stream from its position to its end and refuses a remainder above the
 * caller's limit before anything is allocated. ReadStreamBytes uses that count to read the whole
 * rest into a vector.
 */
#include "platform/StreamBytes.h"

#include <string>

#include "platform/Exceptions.h"

namespace pixmoor {

std::int64_t StreamBytesWithin(TStream& stream, std::int64_t limit, const char* invalidText) {
    const std::int64_t count = stream.Size() - stream.Position();
    if (count > limit) {
        throw EInvalidGraphic(std::string(invalidText) + ": the file is too large");
    }
    return count;
}

std::vector<std::uint8_t> ReadStreamBytes(TStream& stream, std::int64_t limit,
                                          const char* invalidText) {
    const std::int64_t count = StreamBytesWithin(stream, limit, invalidText);
    // A position past the end gives a negative count, which passes the limit check and becomes an
    // empty vector here.
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(count > 0 ? count : 0));
    stream.ReadBuffer(bytes.data(), static_cast<std::int64_t>(bytes.size()));
    return bytes;
}

}  // namespace pixmoor
