#pragma once

#include <QDialog>
#include <functional>
#include <optional>
#include <string>

#include "app/core/SourceLoading.h"
#include "app/help/HelpEngine.h"
#include "app/wizard/AboutBox.h"

class QAction;
class QCheckBox;
class QDragEnterEvent;
class QDropEvent;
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

class TBackgroundButton;
class TCropView;
class TDialogService;
class TEdit;
class THelpRouter;
class TImage;
class TKeepAnimation;
class TPictureDialog;
class TSavedAvatarPanel;
class TUpDown;

// The wizard's main window: a fixed 476 x 298 dialog with three pages without tabs
// (welcome, select image, preview and save) above a panel with Prev, Next, About and
// Exit. Every control carries the name, place, texts, hint and help context of the form
// resource; the handlers keep the resource's names. Every handler is an entry point of
// its own: an exception it raises is shown in the error box and the window stays as the
// handler left it. Help requests on the form go through FormHelp to the help engine; the
// About box it opens takes the about settings.
class TfrmMain : public QDialog {
    Q_OBJECT

public:
    TfrmMain(TDialogService& dialogs, THelpEngine& help, TAboutBoxSettings about = {},
             QWidget* parent = nullptr);
    ~TfrmMain() override;

    // Puts the file's path in the path field and shows the select-image page, as a file
    // dropped on the window does; `pixmoor FILE` starts this way.
    void OpenSource(const std::string& fileName);

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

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
    // Beyond the form resource: the byte limit, the honest preview and smooth shrinking.
    void edtSizeLimitExit();
    void pmnuShowAsSavedClick();
    void pmnuSmoothShrinkingClick();
    // The clipboard: the avatar out (Ctrl+C on the preview page), a picture in as the
    // source (Ctrl+V on the select-image page).
    void pmnuCopyAvatarClick();
    void pmnuPastePictureClick();
    void pmnuIgnoreOrientationClick();
    // Beyond the form resource: keep an animated source's animation.
    void chkKeepAnimationClick();
    // Beyond the form resource: the colour under a transparent avatar saved as JPEG.
    void btnBackgroundChosen();
    // Beyond the form resource: square avatars, and the square chosen on the source.
    void chkSquareClick();
    void imgCropFrameChosen();

private:
    // The form's help handler: numbers below 1001 open as topics in the help window, the
    // others as popups; a help file that cannot be read raises ECockup.
    bool FormHelp(THelpCommand Command, int Data, bool& CallHelp);

    // Lets the tests drive the private operations.
    friend class TfrmMainAccess;
    class TConversionShown;
    class TBusyScope;

    // The validity test: the file-type key is a source type and the file loads into
    // Image1's picture holder. Never raises; shows the Transparent box for GIF keys only.
    bool TestImageFile(const std::string& FileName);
    // Loads, fits and resamples the file into the avatar that Image1 then shows one to
    // one, moving prbResize through the stages and keeping the window alive. A new source
    // starts with the centred square.
    void ConvertImage(const std::string& FileName, int MaxWidth, int MaxHeight);
    // The source the avatar was converted from and the limits it was fitted into.
    struct TConvertedSource {
        std::string FileName;
        int MaxWidth = 0;
        int MaxHeight = 0;
    };
    enum class TConversionOf { NewSource, ChosenSquare };
    // The source converted last, converted again with the square now chosen on it.
    void ConvertChosenSquare();
    // Converts the source with the options of the window and shows the avatar.
    void ShowConversion(const TConvertedSource& source, TConversionOf what);
    // Asks for a file name and writes Image1's avatar there as JPEG or GIF.
    void SaveAvatar();
    // Prev, Next and the error label as the current page wants them.
    void UpdateNavigation();
    // A setting that shapes the saved file changed: Save can be used again.
    void SaveSettingChanged();
    // Leaves the limit edit's text within its up-down's range.
    void LimitEditExit(TUpDown& upDown);

    // Runs the handler as an entry point: what it raises is shown in the error box.
    void RunGuarded(void (TfrmMain::*handler)());
    void RunGuarded(const std::function<void()>& handler);
    // The handler as a slot that runs it guarded.
    std::function<void()> Guarded(void (TfrmMain::*handler)());

    void BuildBottomPanel(int clientHeight);
    QWidget* BuildWelcomePage();
    QWidget* BuildSelectImagePage();
    QGroupBox* BuildLimits(QWidget* page);
    QWidget* BuildShowImagePage();
    void BuildPopupMenu(QWidget* page);
    void BuildDialogs(TDialogService& dialogs);
    void BindEvents();
    void SetTabOrder();
    // How much taller than the form resource the window is for the rows under the preview
    // page's text.
    int AddedRowsHeight() const;
    // Files dropped anywhere on the window reach dropEvent, the path field included.
    void AcceptDroppedFiles();
    // The menu item that keeps photos as stored, and the source options it gives.
    QAction* IgnoreOrientationItem() const;
    TSourceOptions SourceOptions() const;
    // With Square ticked: the largest centred square, or the square chosen on the source.
    TSourceCrop SquareCrop() const;
    // The chosen square takes the place of the preview page's text while Square is ticked.
    void ShowSquareCrop();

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
    QCheckBox* chkSquare = nullptr;

    TImage* Image1 = nullptr;
    QLabel* lblCompression = nullptr;
    QPlainTextEdit* memShowInfo = nullptr;
    QSlider* TrackBar1 = nullptr;
    QCheckBox* CheckBox1 = nullptr;
    QWidget* pnlShowOptions = nullptr;
    TCropView* imgCrop = nullptr;

    TPictureDialog* OpenPictureDialog1 = nullptr;
    TPictureDialog* SavePictureDialog1 = nullptr;

    TSavedAvatarPanel* m_savedAvatar = nullptr;
    TKeepAnimation* m_keepAnimation = nullptr;
    TBackgroundButton* m_background = nullptr;
    QAction* pmnuShowAsSaved = nullptr;
    QAction* pmnuSmoothShrinking = nullptr;

    TDialogService& m_dialogs;
    THelpEngine& m_helpEngine;
    TAboutBoxSettings m_aboutSettings;
    THelpRouter* m_helpRouter = nullptr;
    // Set while Next runs, or the avatar follows a square chosen on the source. The
    // conversion keeps the window alive, so the user's commands can arrive in the middle
    // of it: Next (also as Save), Prev, Browse and Reset Defaults are refused then, and
    // closing the window waits until the conversion is over.
    bool m_busy = false;
    bool m_closePending = false;
    // Kept for converting it again when another square is chosen on it.
    std::optional<TConvertedSource> m_converted;
    // A square chosen while the last one was still being converted.
    bool m_squareChosenMeanwhile = false;
};

}  // namespace pixmoor
