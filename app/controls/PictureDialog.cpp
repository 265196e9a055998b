/*
 * Execute hands the whole settings object to the dialog service, which shows it and may write
 * FileName.
 */
#include "app/controls/PictureDialog.h"

namespace pixmoor {

TPictureDialog::TPictureDialog(QObject* parent, TDialogService& service, TPictureDialogKind kind)
    : QObject(parent), m_service(service), m_kind(kind) {}

bool TPictureDialog::Execute() {
    return m_service.ExecutePictureDialog(*this);
}

}  // namespace pixmoor
