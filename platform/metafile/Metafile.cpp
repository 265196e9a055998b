/*
 * TMetafile holds a metafile's bytes, the picture the Qt graphics decode from them, and a draw
 * size that starts at the picture's natural size and can be changed. Loading decodes before it
 * replaces anything, so a bad file leaves the old state in place. Drawing plays the picture's
 * records and passes any reason the player stopped to OnWarning. Copies share the decoded picture.
 */
#include "platform/metafile/Metafile.h"

#include "platform/Canvas.h"
#include "platform/PlatformTexts.h"
#include "platform/QtGraphics.h"
#include "platform/StreamBytes.h"

namespace pixmoor {

namespace {

// Real metafiles stay far below this; a bigger stream is not read into memory.
constexpr std::int64_t MaxMetafileBytes = 64LL << 20;

}  // namespace

const TGraphicClass TMetafile::Class{
    "TMetafile", []() -> std::unique_ptr<TGraphic> { return std::make_unique<TMetafile>(); }};

TMetafile::TMetafile() = default;
TMetafile::~TMetafile() = default;

bool TMetafile::Enhanced() const {
    return m_picture && m_picture->Enhanced();
}

void TMetafile::SetWidth(int width) {
    // Changed fires only for a real change, so setting the same width again notifies no one.
    if (width != m_width) {
        m_width = width;
        Changed();
    }
}

void TMetafile::SetHeight(int height) {
    if (height != m_height) {
        m_height = height;
        Changed();
    }
}

void TMetafile::LoadFromStream(TStream& stream) {
    std::vector<std::uint8_t> file =
        ReadStreamBytes(stream, MaxMetafileBytes, texts::InvalidMetafile);
    // The picture is decoded into a local first. A failure here leaves m_file, m_picture and the
    // size as they were.
    std::shared_ptr<const TMetafilePicture> picture = QtGraphics().ReadMetafile(file);
    m_file = std::move(file);
    m_picture = std::move(picture);
    // Each new load resets any size set earlier to the new picture's natural size.
    m_width = m_picture->Width();
    m_height = m_picture->Height();
    Changed();
}

void TMetafile::SaveToStream(TStream& stream) const {
    stream.WriteBuffer(m_file.data(), static_cast<std::int64_t>(m_file.size()));
}

void TMetafile::Draw(TCanvas& canvas, const TRect& rect) const {
    if (!m_picture) {
        return;
    }
    // PlayRecords returns an empty string when it played every record. Otherwise the text says why
    // it stopped, and it is dropped when OnWarning is unset.
    const std::string stopped = m_picture->PlayRecords(canvas.Target(), rect);
    if (!stopped.empty() && OnWarning) {
        OnWarning(stopped);
    }
}

void TMetafile::Assign(const TPersistent& source) {
    if (const auto* metafile = dynamic_cast<const TMetafile*>(&source)) {
        // Self-assignment is skipped along with its Changed. The size is copied too, so a resized
        // metafile stays resized in the copy.
        if (metafile != this) {
            m_file = metafile->m_file;
            m_picture = metafile->m_picture;
            m_width = metafile->m_width;
            m_height = metafile->m_height;
            Changed();
        }
        return;
    }
    TGraphic::Assign(source);
}

}  // namespace pixmoor
