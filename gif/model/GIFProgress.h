#pragma once

#include <exception>

#include "gif/model/GIFImage.h"

namespace pixmoor {

// Sends the ending progress report of a long operation however it ends: 100 percent when
// it completed, 0 when an exception is passing.
class TGIFProgressEnd {
public:
    TGIFProgressEnd(const TGIFImage& document, const TObject& sender, const char* message)
        : m_document(document),
          m_sender(sender),
          m_message(message),
          m_exceptions(std::uncaught_exceptions()) {}
    TGIFProgressEnd(const TGIFProgressEnd&) = delete;
    TGIFProgressEnd& operator=(const TGIFProgressEnd&) = delete;
    ~TGIFProgressEnd() {
        const bool failed = std::uncaught_exceptions() > m_exceptions;
        try {
            m_document.ReportProgress(m_sender, TProgressStage::psEnding, failed ? 0 : 100, true,
                                      m_message);
        } catch (...) {
            // An observer that fails while another error is on its way must not end the
            // program; without one, the observer's error is lost with the report.
        }
    }

private:
    const TGIFImage& m_document;
    const TObject& m_sender;
    const char* m_message;
    int m_exceptions;
};

}  // namespace pixmoor
