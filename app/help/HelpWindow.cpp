/*
 * The help window lists the file's topic titles in a fixed-width list beside a text browser.
 * ShowTopic takes over the file, refills the list and selects the topic that was asked for. Any
 * change of row goes through ShowTopicAt, which renders the topic and records its context number.
 * Escape and Ctrl+W close the window.
 */
#include "app/help/HelpWindow.h"

#include <QAction>
#include <QHBoxLayout>
#include <QListWidget>
#include <QTextBrowser>

#include "app/controls/ProgramIcon.h"
#include "app/help/HelpTopicText.h"
#include "platform/Format.h"

namespace pixmoor {

namespace {
constexpr QSize WindowSize(600, 420);
constexpr int ContentsWidth = 180;
// About thirty characters a line: beside a wizard on a small screen the window narrows
// down to this rather than cover the wizard.
constexpr int TextMinimumWidth = 180;
constexpr const char* NoTopicText = "This help file has no topic %d.";
}  // namespace

THelpWindow::THelpWindow(QWidget* owner) : QWidget(owner, Qt::Window) {
    setObjectName(QStringLiteral("HelpWindow"));
    setWindowTitle(QStringLiteral("Pixmoor Help"));
    setWindowIcon(ProgramIcon());
    resize(sizeHint());
    m_contents = new QListWidget(this);
    m_contents->setObjectName(QStringLiteral("HelpContents"));
    m_contents->setFixedWidth(ContentsWidth);
    m_text = new QTextBrowser(this);
    m_text->setObjectName(QStringLiteral("HelpText"));
    m_text->setMinimumWidth(TextMinimumWidth);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(m_contents);
    layout->addWidget(m_text, 1);
    connect(m_contents, &QListWidget::currentRowChanged, this, &THelpWindow::ShowTopicAt);
    // The keys that close a reading window elsewhere on the desktop.
    auto* closeWindow = new QAction(this);
    closeWindow->setObjectName(QStringLiteral("HelpClose"));
    closeWindow->setShortcuts({QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_W)});
    addAction(closeWindow);
    connect(closeWindow, &QAction::triggered, this, &QWidget::close);
}

QSize THelpWindow::sizeHint() const {
    return WindowSize;
}

void THelpWindow::ShowTopic(THelpFile file, int context) {
    m_file = std::move(file);
    // Signals stay blocked while the list is refilled, since clearing and adding change the
    // current row and would render topics halfway through; the wanted row is shown explicitly
    // below.
    const QSignalBlocker quiet(m_contents);
    m_contents->clear();
    for (const THelpTopic& topic : m_file.Topics()) {
        m_contents->addItem(QString::fromStdString(topic.Title));
    }
    const THelpTopic* topic = m_file.Find(context);
    if (topic == nullptr) {
        // The list still shows every title, but ShownContext reports -1 and the text names the
        // missing number.
        m_shownContext = -1;
        m_text->setPlainText(QString::fromStdString(Format(NoTopicText, context)));
        return;
    }
    // The row is the topic's index in Topics(); this relies on Find returning a pointer into that
    // same array.
    const auto row = static_cast<int>(topic - m_file.Topics().data());
    m_contents->setCurrentRow(row);
    ShowTopicAt(row);
}

void THelpWindow::ShowTopicAt(int row) {
    // Covers the -1 that currentRowChanged sends when the list is cleared.
    if (row < 0 || row >= static_cast<int>(m_file.Topics().size())) {
        return;
    }
    const THelpTopic& topic = m_file.Topics()[static_cast<std::size_t>(row)];
    m_shownContext = topic.Context;
    m_text->setHtml(TopicHtml(topic));
}

}  // namespace pixmoor
