// The ways a source reaches the wizard besides typing and browsing, and how its photos
// are loaded: a file dropped on the window, the file named on the command line, and
// the "Ignore Photo Orientation" menu item.
#include <QAction>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QTabWidget>

#include "app/controls/Edit.h"
#include "app/settings/SettingsStore.h"
#include "app/wizard/MainForm.h"

namespace pixmoor {

namespace {

constexpr int SelectImagePage = 1;

// The one local file a drag carries, or an empty string when it carries anything else.
QString DraggedFile(const QMimeData* data) {
    if (data == nullptr || !data->hasUrls() || data->urls().size() != 1 ||
        !data->urls().front().isLocalFile()) {
        return {};
    }
    return data->urls().front().toLocalFile();
}

}  // namespace

void TfrmMain::AcceptDroppedFiles() {
    setAcceptDrops(true);
    // An edit would take a dropped file as the text of its address; the window takes it
    // as a source instead, wherever it lands.
    for (QLineEdit* edit : findChildren<QLineEdit*>()) {
        edit->setAcceptDrops(false);
    }
}

void TfrmMain::OpenSource(const std::string& fileName) {
    edtImagePath->setText(QString::fromStdString(fileName));
    PageControl->setCurrentIndex(SelectImagePage);
    UpdateNavigation();
}

void TfrmMain::dragEnterEvent(QDragEnterEvent* event) {
    if (!m_busy && !DraggedFile(event->mimeData()).isEmpty()) {
        event->acceptProposedAction();
    }
}

void TfrmMain::dropEvent(QDropEvent* event) {
    const QString file = DraggedFile(event->mimeData());
    // A conversion in progress keeps its page; the drop is refused as Browse is then.
    if (m_busy || file.isEmpty()) {
        return;
    }
    event->acceptProposedAction();
    OpenSource(file.toStdString());
}

QAction* TfrmMain::IgnoreOrientationItem() const {
    return PopupMenu1->findChild<QAction*>(QStringLiteral("pmnuIgnoreOrientation"));
}

TSourceOptions TfrmMain::SourceOptions() const {
    return {.AutoOrient = !IgnoreOrientationItem()->isChecked(), .Crop = SquareCrop()};
}

void TfrmMain::pmnuIgnoreOrientationClick() {
    WriteRegInteger(SettingsKey, SettingsIgnoreOrientation,
                    IgnoreOrientationItem()->isChecked() ? 1 : 0);
}

}  // namespace pixmoor
