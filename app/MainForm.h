#pragma once

#include <QDialog>

class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QSlider;
class QTabWidget;

namespace pixmoor {

class TBitmap;
class TDialogService;
class TEdit;
class TImage;
class TPictureDialog;
class TUpDown;

// The wizard's main window: a fixed 476 x 298 dialog with three pages without tabs
// (welcome, select image, preview and save) above a panel with Prev, Next, About and
// Exit. Every control carries the name, place, texts, hint and help context of the form
// resource; the handlers keep the resource's names.
class TfrmMain : public QDialog {
    Q_OBJECT

public:
    explicit TfrmMain(TDialogService& dialogs, QWidget* parent = nullptr);
    ~TfrmMain() override;

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private slots:
    void FormCreate();
    void FormClose();
    void btnNextClick();
    void btnPrevClick();
    void btnBrowseClick();
    void btnExitClick();
    void btnAboutClick();
    void TrackBar1Change();
    void edtMaxWidthExit();
    void edtMaxHeightExit();
    void pmnuResetDefaultsClick();
    void CheckBox1Click();
    void Help1Click();

private:
    // Lets the tests drive the private operations.
    friend class TfrmMainAccess;

    // Shrinks Source into Target, moving prbResize one position per row and keeping the
    // window alive between rows.
    void ResampleBilinear(TBitmap& Source, TBitmap& Target);

    void BuildBottomPanel();
    QWidget* BuildWelcomePage();
    QWidget* BuildSelectImagePage();
    QGroupBox* BuildLimits(QWidget* page);
    QWidget* BuildShowImagePage();
    void BuildPopupMenu(QWidget* page);
    void BuildDialogs(TDialogService& dialogs);
    void BindEvents();

    QFrame* pnlBottom = nullptr;
    QLabel* lblError = nullptr;
    QPushButton* btnPrev = nullptr;
    QPushButton* btnNext = nullptr;
    QPushButton* btnAbout = nullptr;
    QPushButton* btnExit = nullptr;

    QTabWidget* PageControl = nullptr;
    QWidget* tsWelcome = nullptr;
    QWidget* tsSelectImage = nullptr;
    QWidget* tsShowImage = nullptr;

    QPlainTextEdit* memWelcomeInfo = nullptr;

    QPlainTextEdit* memSelectInfo = nullptr;
    QLabel* lblImagePath = nullptr;
    TEdit* edtImagePath = nullptr;
    QPushButton* btnBrowse = nullptr;
    QGroupBox* gbLimits = nullptr;
    TEdit* edtMaxWidth = nullptr;
    TUpDown* udWidth = nullptr;
    TEdit* edtMaxHeight = nullptr;
    TUpDown* udHeight = nullptr;
    QProgressBar* prbResize = nullptr;
    QMenu* PopupMenu1 = nullptr;

    TImage* Image1 = nullptr;
    QLabel* lblCompression = nullptr;
    QPlainTextEdit* memShowInfo = nullptr;
    QSlider* TrackBar1 = nullptr;
    QCheckBox* CheckBox1 = nullptr;

    TPictureDialog* OpenPictureDialog1 = nullptr;
    TPictureDialog* SavePictureDialog1 = nullptr;
};

}  // namespace pixmoor
