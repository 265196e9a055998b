#pragma once

#include <QWidget>

class QLineEdit;

namespace pixmoor {

// A pair of arrow buttons that steps a whole number between Min and Max and shows it in
// an attached edit. The edit keeps its own raw text: reading the position takes a whole
// number found there within Min..Max, anything else leaves the last valid position. The
// up and down keys in the edit step it too.
class TUpDown : public QWidget {
    Q_OBJECT

public:
    TUpDown(QWidget* parent, QLineEdit& associate);

    int Min() const { return m_min; }
    int Max() const { return m_max; }
    void SetRange(int min, int max);
    int Position() const;
    // Kept within Min..Max and shown in the edit. A position is a 16-bit number: one
    // outside -32768..32767 raises ERangeError and changes nothing.
    void SetPosition(int position);
    QLineEdit& Associate() const { return m_associate; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLineEdit& m_associate;
    int m_min = 0;
    int m_max = 100;
    mutable int m_position = 0;
};

}  // namespace pixmoor
