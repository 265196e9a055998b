/*
 * Builds the wizard's three pages and the popup menu, sets the Tab order and connects signals to
 * the form's handlers. Each Build function fills the form's member pointers, and later steps
 * depend on them. BuildShowImagePage reads memWelcomeInfo's width and adds a shortcut from
 * PopupMenu1, which BuildSelectImagePage creates through BuildPopupMenu, so the welcome and select
 * pages must be built first. SetTabOrder and BindEvents read controls from every page and the
 * options panel's layout, so they belong after all three pages exist. Controls sit at fixed
 * rectangles through Place, which takes a name, hint and help context bundled in a TControlInfo.
 */
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>
#include <QStyle>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <vector>

#include "app/controls/Controls.h"
#include "app/controls/CropView.h"
#include "app/controls/Edit.h"
#include "app/controls/ImageControl.h"
#include "app/controls/UpDown.h"
#include "app/wizard/BackgroundButton.h"
#include "app/wizard/KeepAnimation.h"
#include "app/wizard/MainForm.h"
#include "app/wizard/SavedAvatarPanel.h"
#include "app/wizard/WizardTexts.h"

namespace pixmoor {

namespace {

// The 1 to 150 range matches the group box caption. Three characters let 999 be typed, which
// LimitEditExit clamps to 150.
constexpr int LimitMin = 1;
constexpr int LimitMax = 150;
constexpr int LimitDefault = 102;
constexpr int LimitMaxLength = 3;
// Sits flush right of the 29-pixel edit: the edit starts at x 100, so the up-down starts at 129.
constexpr QSize UpDownSize(16, 21);
// Between a page's text and the rows of controls added under it.
constexpr int RowGap = 6;

// Made inside the page control at once, so its controls size themselves in the form's font.
QWidget* MakePage(QWidget* pageControl, const char* name) {
    // The name set here is the objectName that findChild and Qt's lookups match.
    auto* page = new QWidget(pageControl);
    page->setObjectName(QString::fromLatin1(name));
    return page;
}

// A limit edit with its up-down control, inside the limits group box.
TUpDown* MakeLimit(QWidget* box, const TControlInfo& edit, const TControlInfo& upDown, int top,
                   TEdit*& editControl) {
    // The edit pointer is returned through editControl, which fills the form's edtMaxWidth or
    // edtMaxHeight member.
    editControl = Place(new TEdit(box), edit, QRect(100, top, 29, 21));
    editControl->setMaxLength(LimitMaxLength);
    auto* control =
        Place(new TUpDown(box, *editControl), upDown, QRect(QPoint(129, top), UpDownSize));
    // The range is set before the position, so 102 falls inside 1 to 150 when it is applied.
    control->SetRange(LimitMin, LimitMax);
    control->SetPosition(LimitDefault);
    return control;
}

// The controls of the layout that take the focus by Tab, in the layout's order.
void AppendFocusable(const QLayout& layout, std::vector<QWidget*>& controls) {
    // Walks nested layouts depth first, in layout order. A widget item that cannot take Tab focus
    // is skipped, and a widget's own child layout is not entered.
    for (int i = 0; i < layout.count(); ++i) {
        QLayoutItem* item = layout.itemAt(i);
        if (QWidget* control = item->widget();
            control != nullptr && (control->focusPolicy() & Qt::TabFocus) != 0) {
            controls.push_back(control);
        } else if (const QLayout* inner = item->layout()) {
            AppendFocusable(*inner, controls);
        }
    }
}

// The menu item also answers its key on the page, menu closed or not.
void AddPageShortcut(QWidget& page, QMenu& menu, const char* item, QKeySequence::StandardKey key) {
    // Finds the item by the objectName given in BuildPopupMenu. The menu owns its actions, so
    // findChild reaches them.
    QAction* action = menu.findChild<QAction*>(QString::fromLatin1(item));
    action->setShortcut(key);
    // With this context, together with the action added to the page, the key works whenever the
    // focus is on the page or any of its children.
    action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    page.addAction(action);
}

}  // namespace

QWidget* TfrmMain::BuildWelcomePage() {
    tsWelcome = MakePage(PageControl, "tsWelcome");
    MakeHeading(tsWelcome, "lblWelcomeHeading", "Welcome to the Pixmoor Wizard");
    // The braces give the memo's name, its hint and its help context.
    memWelcomeInfo = MakeMemo(
        tsWelcome, {"memWelcomeInfo", "", 1033}, QRect(16, 32, 433, 185),
        {"The Pixmoor Wizard helps you create Avatars from images stored on your computer.", "",
         "Before using Pixmoor check the Specifications (height, width and size) required by ",
         "your Forum.", "",
         "This wizard takes an image already stored on your computer and resizes to a maximum "
         "of ",
         "150 x 150 pixels.", "",
         "Currently the wizard can resize the following types of graphics: Bitmap (BMP), Icon "
         "(ICO), ",
         "Jpeg (JPG), Enhanced Meta File (EMF), Windows Meta File (WMF). and single image Gifs ",
         "(GIF) animated gifs display the 1st image in the animation only. It also takes PNG, ",
         "WebP, AVIF and HEIC, turns photos upright, and opens a picture dropped on it.", "",
         "When you are ready to begin, click the button marked: Next >>"});
    return tsWelcome;
}

QWidget* TfrmMain::BuildSelectImagePage() {
    tsSelectImage = MakePage(PageControl, "tsSelectImage");
    MakeHeading(tsSelectImage, "lblSelectHeading", "Select Image to Resize");
    memSelectInfo = MakeMemo(
        tsSelectImage, {"memSelectInfo", "Right-click for a menu", 1018}, QRect(16, 32, 433, 137),
        {"Enter the filename of image you want to resize. You may also browse for the image by ",
         "using the Browse button.", "",
         "When you have entered the filename of a valid image click the Next button.", "",
         "Please note that the Next >> button is disabled until you have entered a valid image "
         "file.",
         "",
         "Valid image types to convert to Avatars are: Bitmap (BMP), Icon (ICO),  Jpeg (JPG),  "
         "Gif ",
         "(GIF), Enhanced Meta File (EMF), Windows Meta File (WMF), PNG, WebP, AVIF and HEIC. ",
         "You may also drop a picture on the window."});
    // Right-clicking the text opens the page's menu, as its hint promises.
    memSelectInfo->setContextMenuPolicy(Qt::NoContextMenu);

    // Shared with the label below, so both carry the same hint and help context.
    const TControlInfo imagePath{
        "edtImagePath", "The full path and filename of the image to convert to an Avatar", 1015};
    edtImagePath = Place(new TEdit(tsSelectImage), imagePath, QRect(16, 192, 265, 21));
    // The label is passed the edit it names, and its "&R" marks the accelerator letter.
    lblImagePath = MakeLabel(tsSelectImage, {"lblImagePath", imagePath.Hint, 1015}, {16, 174},
                             "Image to &Resize", edtImagePath);
    btnBrowse = Place(new QPushButton(QString::fromLatin1("&Browse"), tsSelectImage),
                      {"btnBrowse", "Browse for an Image", 1003}, QRect(206, 216, 75, 25));
    // Uses the current style's standard open-folder icon.
    btnBrowse->setIcon(QApplication::style()->standardIcon(QStyle::SP_DirOpenIcon));
    // Also fills udWidth, udHeight, edtMaxWidth and edtMaxHeight.
    gbLimits = BuildLimits(tsSelectImage);
    // In the room under the limits that the taller window leaves, lined up with them.
    chkSquare = Place(
        new QCheckBox(QString::fromLatin1("Square"), tsSelectImage),
        {"chkSquare", texts::SquareHint, texts::SquareHelpContext},
        QRect(gbLimits->x(), gbLimits->geometry().bottom() + 1 + RowGap, gbLimits->width(), 17));

    // Sits under the path field, left of Browse at x 206. It stays hidden until btnNextClick shows
    // it.
    prbResize = Place(new QProgressBar(tsSelectImage), {"prbResize", "Conversion Progress"},
                      QRect(15, 223, 186, 11));
    // The range of 0 to 100 matches ProgressMaximum, which Reset Defaults restores.
    prbResize->setRange(0, 100);
    prbResize->setValue(1);
    prbResize->setTextVisible(false);
    prbResize->hide();
    // The menu is created here, on the select page. The preview page reuses it later for its Copy
    // shortcut.
    BuildPopupMenu(tsSelectImage);
    return tsSelectImage;
}

QGroupBox* TfrmMain::BuildLimits(QWidget* page) {
    auto* box = Place(new QGroupBox(QString::fromLatin1("Limits (1 - 150) "), page),
                      {"gbLimits", "", 1017}, QRect(292, 172, 157, 69));
    const char* widthHint = "Set the maximum allowable width of your Avatar";
    const char* heightHint = "Set the maximum allowable height of your Avatar";
    // The width row sits at y 16 inside the box and the height row at y 40.
    udWidth = MakeLimit(box, {"edtMaxWidth", widthHint, 1017}, {"udWidth", widthHint, 1017}, 16,
                        edtMaxWidth);
    udHeight = MakeLimit(box, {"edtMaxHeight", heightHint, 1017}, {"udHeight", heightHint, 1017},
                         40, edtMaxHeight);
    // The labels sit left of the edits at the same rows, 4 pixels lower, and each names its edit.
    MakeLabel(box, {"lblMaxWidth", widthHint, 1017}, {10, 20}, "Maximum &Width", edtMaxWidth);
    MakeLabel(box, {"lblMaxHeight", heightHint, 1017}, {11, 44}, "Maximum &Height", edtMaxHeight);
    return box;
}

QWidget* TfrmMain::BuildShowImagePage() {
    tsShowImage = MakePage(PageControl, "tsShowImage");
    MakeHeading(tsShowImage, "lblShowImageHeading", "Preview Your Avatar");
    memShowInfo = MakeMemo(
        tsShowImage, {"memShowInfo", "", 1023}, QRect(16, 32, 257, 201),
        {"This gives you an idea of how your Avatar will look. If ",
         "you are happy with your Avatar click Save. To select ", "another Image click Prev.", "",
         "If when 'Saved' your Avatar is larger than your Forum ",
         "rules allow, use the Quality Slider Bar to compress the ",
         "Image then re-Save. The higher the percentage, the ",
         "better the quality, the bigger the file. You should not ",
         "need to compress your Avatar unless the original ", "image is larger than about 30MB.",
         "", "Animated GIFs will only show the 1st image.", "",
         "Images smaller than \"Maximum Width\" and ", "\"Maximum Height\" are not resized."});
    // 102 x 102 matches the default limits. ShowConversion resizes the preview to each converted
    // avatar.
    Image1 = Place(
        new TImage(tsShowImage),
        {"Image1", "Preview of your Avatar. Does not take into account the compression settings.",
         1002},
        QRect(300, 32, 102, 102));
    Image1->SetProportional(true);
    // Takes the text's place while Square is ticked: the text is about the preview, which
    // stays beside it.
    imgCrop =
        Place(new TCropView(tsShowImage), {"imgCrop", texts::CropHint, texts::SquareHelpContext},
              memShowInfo->geometry());
    // Uses exactly memShowInfo's rectangle, so the two can swap places without anything else
    // moving.
    imgCrop->hide();

    // Shared by the slider and its label, so both show the same hint.
    const char* qualityHint =
        "The Quality of your svaed Avatar. If the saved Avatar is larger than 20KB use a "
        "slightly lower quality and re-save.";
    TrackBar1 = Place(new QSlider(Qt::Horizontal, tsShowImage), {"TrackBar1", qualityHint, 1025},
                      QRect(288, 199, 170, 37));
    // Quality runs from 1 to 100 and starts at 100. FormCreate shows this starting value in
    // lblCompression.
    TrackBar1->setRange(1, 100);
    TrackBar1->setValue(100);
    // A tick every 5 steps gives 20 intervals across the range.
    TrackBar1->setTickInterval(5);
    TrackBar1->setTickPosition(QSlider::TicksBothSides);
    // The label sits just above the slider, at y 186 against the slider's 199.
    lblCompression =
        MakeLabel(tsShowImage, {"lblCompression", qualityHint}, {294, 186}, "&Quality", TrackBar1);
    // Sits above the preview, which starts at y 32. TestImageFile shows it only for GIF sources.
    CheckBox1 =
        Place(new QCheckBox(QString::fromLatin1("Transparent"), tsShowImage),
              {"CheckBox1", "Toggle the Transparency of GIFs", 1030}, QRect(300, 4, 97, 17));
    // Only GIF sources show the Transparent box, and only other sources can have alpha of
    // their own: the background button takes the box's place.
    m_background = new TBackgroundButton(*tsShowImage, QRect(300, 2, 110, 22), m_dialogs);
    // The preview takes up to 150 x 150 pixels on the right down to the quality slider, and
    // the text needs all its height on the left: the controls added to the page go in rows
    // under both, as wide as the other pages' texts, and the window grows by their height.
    pnlShowOptions = Place(new QWidget(tsShowImage), {"pnlShowOptions"},
                           QRect(memShowInfo->x(), memShowInfo->geometry().bottom() + 1 + RowGap,
                                 memWelcomeInfo->width(), 0));
    // Zero margins keep the rows flush with the text's left edge.
    auto* optionRows = new QVBoxLayout(pnlShowOptions);
    optionRows->setContentsMargins(0, 0, 0, 0);
    // The saved-avatar panel must exist first, because the keep-animation controls go into its
    // ControlRow.
    m_savedAvatar = new TSavedAvatarPanel(*tsShowImage, *optionRows, *Image1, *TrackBar1);
    m_keepAnimation =
        new TKeepAnimation(*tsShowImage, m_savedAvatar->ControlRow(), *Image1, *TrackBar1);
    // Completes the link between the two once both exist.
    m_savedAvatar->SetKeptAnimation(*m_keepAnimation);
    // The panel's height is fixed from its rows' combined size hint. AddedRowsHeight reads it:
    // rows 50 pixels high give 6 + 50 = 56.
    pnlShowOptions->resize(pnlShowOptions->width(), optionRows->sizeHint().height());
    // PopupMenu1 already exists here, because BuildSelectImagePage built it.
    AddPageShortcut(*tsShowImage, *PopupMenu1, "pmnuCopyAvatar", QKeySequence::Copy);
    return tsShowImage;
}

void TfrmMain::BuildPopupMenu(QWidget* page) {
    PopupMenu1 = new QMenu(page);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    // One entry per menu line. The array order is the order in which items appear in the menu.
    struct Item {
        const char* Name;
        const char* Caption;  // "-" for a separator
        int HelpContext;
        const char* Hint;
    };
    // The names here are what findChild, AddPageShortcut and BindEvents look up. Separators and
    // Help carry help context 0.
    const Item items[] = {
        {"pmnuResetDefaults", "Reset &Defaults", 1027, "Clears the Wizards back to the Defaults"},
        {"pmnuIgnoreOrientation", "Ignore Photo Orientation", 1037,
         "Keep photos as stored instead of turning them upright"},
        {"N1", "-", 0, ""},
        {"pmnuBrowse", "Browse", 1003, ""},
        {"pmnuPrev", "Prev", 1021, ""},
        {"pmnuNext", "Next", 1019, ""},
        {"N4", "-", 0, ""},
        {"pmnuShowAsSaved", "Show as &Saved", texts::ShowAsSavedHelpContext,
         "Show the Avatar as the saved file will look"},
        {"pmnuSmoothShrinking", "S&mooth Shrinking", 1036,
         "Shrink large pictures by averaging: no moire on fine detail"},
        {"pmnuPastePicture", "&Paste Picture", 1039, "Use the picture on the clipboard"},
        {"pmnuCopyAvatar", "&Copy Avatar", 1038, "Put the Avatar on the clipboard"},
        {"N3", "-", 0, ""},
        {"Help1", "Help", 0, ""},
        {"pmnuAbout", "&About", 1001, ""},
        {"N2", "-", 0, ""},
        {"pmnuExit", "E&xit", 1007, ""},
    };
    for (const Item& item : items) {
        // A "-" caption makes a separator, which still receives its name and properties below.
        QAction* action = std::string_view(item.Caption) == "-"
                              ? PopupMenu1->addSeparator()
                              : PopupMenu1->addAction(QString::fromLatin1(item.Caption));
        action->setObjectName(QString::fromLatin1(item.Name));
        // A menu item's hint goes where the platform shows hints of menus: the status line.
        action->setStatusTip(QString::fromLatin1(item.Hint));
        // Stored as a dynamic property, the same way UpdateNavigation sets one on btnNext.
        action->setProperty(HelpContextProperty, item.HelpContext);
    }
    // These two actions are kept as members because handlers and FormCreate read their checked
    // state.
    pmnuShowAsSaved = PopupMenu1->findChild<QAction*>(QStringLiteral("pmnuShowAsSaved"));
    pmnuSmoothShrinking = PopupMenu1->findChild<QAction*>(QStringLiteral("pmnuSmoothShrinking"));
    // Being checkable lets Qt flip the state on each trigger, which the handlers read back.
    pmnuShowAsSaved->setCheckable(true);
    pmnuSmoothShrinking->setCheckable(true);
    // Ctrl+V works on this page also with the menu closed; Ctrl+C on the preview page.
    AddPageShortcut(*page, *PopupMenu1, "pmnuPastePicture", QKeySequence::Paste);
    IgnoreOrientationItem()->setCheckable(true);
    // With a custom policy, a right-click on the page emits customContextMenuRequested with a
    // position in the page's own coordinates.
    page->setContextMenuPolicy(Qt::CustomContextMenu);
    // The position is mapped to screen coordinates, which popup expects.
    connect(page, &QWidget::customContextMenuRequested, this, [this, page](const QPoint& position) {
        PopupMenu1->popup(page->mapToGlobal(position));
    });
}

// Tab walks a page as it reads: down the text, then down the controls beside it, then
// along the rows under both, then along the buttons at the bottom, and on round to the
// start. Qt passes over what is hidden or disabled.
void TfrmMain::SetTabOrder() {
    // With its tabs hidden the page control has nothing to show the focus on.
    PageControl->setFocusPolicy(Qt::NoFocus);
    // The list spans all three pages. Controls on the pages not shown are passed over, as Qt
    // passes over hidden widgets.
    std::vector<QWidget*> order = {memWelcomeInfo,
                                   memSelectInfo,
                                   edtImagePath,
                                   btnBrowse,
                                   edtMaxWidth,
                                   edtMaxHeight,
                                   chkSquare,
                                   memShowInfo,
                                   imgCrop,
                                   CheckBox1,
                                   &m_background->Button(),
                                   TrackBar1};
    // The option rows go after the slider, in layout order. layout() here is the QVBoxLayout built
    // in BuildShowImagePage.
    AppendFocusable(*pnlShowOptions->layout(), order);
    // The bottom buttons come last.
    order.insert(order.end(), {btnPrev, btnNext, btnAbout, btnExit});
    // Links each control to the next: n controls take n - 1 setTabOrder calls.
    for (std::size_t i = 1; i < order.size(); ++i) {
        QWidget::setTabOrder(order[i - 1], order[i]);
    }
}

// Gives 0 when the options panel has no height. Otherwise it is the gap plus the panel's height.
int TfrmMain::AddedRowsHeight() const {
    return pnlShowOptions->height() > 0 ? RowGap + pnlShowOptions->height() : 0;
}

// Every control and menu item must exist first, so this runs after all three pages are built. Each
// handler is wrapped by Guarded.
void TfrmMain::BindEvents() {
    connect(btnNext, &QPushButton::clicked, this, Guarded(&TfrmMain::btnNextClick));
    connect(btnPrev, &QPushButton::clicked, this, Guarded(&TfrmMain::btnPrevClick));
    connect(btnAbout, &QPushButton::clicked, this, Guarded(&TfrmMain::btnAboutClick));
    connect(btnExit, &QPushButton::clicked, this, Guarded(&TfrmMain::btnExitClick));
    connect(btnBrowse, &QPushButton::clicked, this, Guarded(&TfrmMain::btnBrowseClick));
    // Exited is TEdit's signal for leaving the field. It triggers the clamp in LimitEditExit.
    connect(edtMaxWidth, &TEdit::Exited, this, Guarded(&TfrmMain::edtMaxWidthExit));
    connect(edtMaxHeight, &TEdit::Exited, this, Guarded(&TfrmMain::edtMaxHeightExit));
    connect(TrackBar1, &QSlider::valueChanged, this, Guarded(&TfrmMain::TrackBar1Change));
    // Also when the state is set from code, as a GIF source does.
    connect(CheckBox1, &QCheckBox::toggled, this, Guarded(&TfrmMain::CheckBox1Click));
    connect(&m_savedAvatar->SizeLimitEdit(), &TEdit::Exited, this,
            Guarded(&TfrmMain::edtSizeLimitExit));
    // textEdited fires only on typing, not on setText, so each keystroke re-enables Save.
    connect(&m_savedAvatar->SizeLimitEdit(), &TEdit::textEdited, this,
            Guarded(&TfrmMain::SaveSettingChanged));
    // This direction goes straight to the action, with no handler. The menu-to-box direction goes
    // through pmnuShowAsSavedClick.
    connect(&m_savedAvatar->ShowAsSavedBox(), &QCheckBox::toggled, pmnuShowAsSaved,
            &QAction::setChecked);
    // Clicked, not toggled: the box set from the settings at start writes nothing back.
    connect(&m_keepAnimation->Box(), &QCheckBox::clicked, this,
            Guarded(&TfrmMain::chkKeepAnimationClick));
    connect(m_background, &TBackgroundButton::Chosen, this,
            Guarded(&TfrmMain::btnBackgroundChosen));
    // clicked fires only on user clicks, while toggled also fires when the state is set from code,
    // such as FormCreate's restore.
    connect(chkSquare, &QCheckBox::clicked, this, Guarded(&TfrmMain::chkSquareClick));
    connect(chkSquare, &QCheckBox::toggled, this, Guarded(&TfrmMain::ShowSquareCrop));
    connect(imgCrop, &TCropView::FrameChosen, this, Guarded(&TfrmMain::imgCropFrameChosen));
    // Several menu items reuse the buttons' handlers, so they pass the same busy checks as the
    // buttons.
    const std::pair<const char*, void (TfrmMain::*)()> items[] = {
        {"pmnuResetDefaults", &TfrmMain::pmnuResetDefaultsClick},
        {"pmnuBrowse", &TfrmMain::btnBrowseClick},
        {"pmnuPrev", &TfrmMain::btnPrevClick},
        {"pmnuNext", &TfrmMain::btnNextClick},
        {"Help1", &TfrmMain::Help1Click},
        {"pmnuIgnoreOrientation", &TfrmMain::pmnuIgnoreOrientationClick},
        {"pmnuAbout", &TfrmMain::btnAboutClick},
        {"pmnuExit", &TfrmMain::btnExitClick},
        {"pmnuShowAsSaved", &TfrmMain::pmnuShowAsSavedClick},
        {"pmnuSmoothShrinking", &TfrmMain::pmnuSmoothShrinkingClick},
        {"pmnuPastePicture", &TfrmMain::pmnuPastePictureClick},
        {"pmnuCopyAvatar", &TfrmMain::pmnuCopyAvatarClick},
    };
    // Each name must match an objectName set in BuildPopupMenu for findChild to find the action.
    for (const auto& [name, handler] : items) {
        connect(PopupMenu1->findChild<QAction*>(QString::fromLatin1(name)), &QAction::triggered,
                this, Guarded(handler));
    }
}

}  // namespace pixmoor
