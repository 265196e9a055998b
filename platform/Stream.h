#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace pixmoor {

enum class TSeekOrigin { soBeginning, soCurrent, soEnd };

// A byte stream with a position. Read and Write move as many bytes as they can and say
// how many; ReadBuffer and WriteBuffer insist on all of them and raise otherwise.
class TStream {
public:
    virtual ~TStream() = default;

    virtual std::int64_t Read(void* buffer, std::int64_t count) = 0;
    virtual std::int64_t Write(const void* buffer, std::int64_t count) = 0;
    virtual std::int64_t Seek(std::int64_t offset, TSeekOrigin origin) = 0;
    virtual std::int64_t Size();
    virtual void SetSize(std::int64_t size) = 0;

    std::int64_t Position() { return Seek(0, TSeekOrigin::soCurrent); }
    void SetPosition(std::int64_t position) { Seek(position, TSeekOrigin::soBeginning); }

    void ReadBuffer(void* buffer, std::int64_t count);
    void WriteBuffer(const void* buffer, std::int64_t count);

    std::uint8_t ReadByte();
    std::uint16_t ReadUInt16LE();
    std::uint32_t ReadUInt32LE();
    void WriteByte(std::uint8_t value);
    void WriteUInt16LE(std::uint16_t value);
    void WriteUInt32LE(std::uint32_t value);

    // Copies count bytes from source's position; count 0 copies the whole source from
    // its beginning. Returns the number of bytes copied.
    std::int64_t CopyFrom(TStream& source, std::int64_t count);
};

// A growable stream in memory.
class TMemoryStream : public TStream {
public:
    TMemoryStream() = default;
    explicit TMemoryStream(std::vector<std::uint8_t> bytes) : m_bytes(std::move(bytes)) {}

    std::int64_t Read(void* buffer, std::int64_t count) override;
    std::int64_t Write(const void* buffer, std::int64_t count) override;
    std::int64_t Seek(std::int64_t offset, TSeekOrigin origin) override;
    std::int64_t Size() override { return static_cast<std::int64_t>(m_bytes.size()); }
    void SetSize(std::int64_t size) override;

    const std::uint8_t* Memory() const { return m_bytes.data(); }
    const std::vector<std::uint8_t>& Bytes() const { return m_bytes; }
    void Clear();

    void LoadFromStream(TStream& source);
    void SaveToStream(TStream& target) const;
    void LoadFromFile(const std::string& fileName);
    // Replaces the file through a temporary file and a rename: a failed save leaves the
    // old file as it was.
    void SaveToFile(const std::string& fileName) const;

private:
    std::vector<std::uint8_t> m_bytes;
    std::int64_t m_position = 0;
};

}  // namespace pixmoor
