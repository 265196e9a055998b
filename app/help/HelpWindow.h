#pragma once

#include <QWidget>

#include "app/help/HelpFile.h"

class QListWidget;
class QTextBrowser;

namespace pixmoor {

// The help window: the help file's topics listed on the left, the chosen one on the right.
class THelpWindow : public QWidget {
    Q_OBJECT

public:
    explicit THelpWindow(QWidget* owner);

    // The size it opens at where the screen has room.
    QSize sizeHint() const override;

    // Shows the topic of that context number from the file, or says that it has none.
    void ShowTopic(THelpFile file, int context);
    // The context number of the topic shown now; -1 when none is.
    int ShownContext() const { return m_shownContext; }

private:
    void ShowTopicAt(int row);

    QListWidget* m_contents = nullptr;
    QTextBrowser* m_text = nullptr;
    THelpFile m_file;
    int m_shownContext = -1;
};

}  // namespace pixmoor
