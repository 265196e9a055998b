#pragma once

#include <string>

#include "platform/Stream.h"

namespace pixmoor {

enum class TFileMode { fmCreate, fmOpenRead, fmOpenWrite, fmOpenReadWrite };

// A stream over a file descriptor, closed when the stream goes. Opening raises
// EFOpenError, creating EFCreateError, each naming the file and the system's reason.
class TFileStream : public TStream {
public:
    TFileStream(const std::string& fileName, TFileMode mode);
    ~TFileStream() override;
    TFileStream(const TFileStream&) = delete;
    TFileStream& operator=(const TFileStream&) = delete;

    std::int64_t Read(void* buffer, std::int64_t count) override;
    std::int64_t Write(const void* buffer, std::int64_t count) override;
    std::int64_t Seek(std::int64_t offset, TSeekOrigin origin) override;
    void SetSize(std::int64_t size) override;

    const std::string& FileName() const { return m_fileName; }

private:
    std::string m_fileName;
    int m_descriptor = -1;
};

}  // namespace pixmoor
