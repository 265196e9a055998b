#pragma once

#include <QApplication>
#include <QProgressBar>
#include <utility>

#include "app/controls/BusyCursor.h"
#include "app/wizard/MainForm.h"

namespace pixmoor {

// While a conversion runs: the busy cursor, no second command of the kind that would start
// another conversion, and afterwards the progress bar hidden, the cursor restored and a
// close that arrived meanwhile carried out.
class TfrmMain::TBusyScope {
public:
    explicit TBusyScope(TfrmMain& form) : m_form(form) { m_form.m_busy = true; }
    ~TBusyScope() {
        m_form.prbResize->hide();
        m_form.m_busy = false;
        if (std::exchange(m_form.m_closePending, false)) {
            QMetaObject::invokeMethod(
                &m_form, [form = &m_form] { form->close(); }, Qt::QueuedConnection);
        }
    }
    TBusyScope(const TBusyScope&) = delete;
    TBusyScope& operator=(const TBusyScope&) = delete;

private:
    TfrmMain& m_form;
    const TBusyCursor m_cursor;
};

}  // namespace pixmoor
