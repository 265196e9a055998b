// The captions as the window manager reads them from the X server, where Qt may add to
// what windowTitle() says. Runs under xvfb-run with the xcb platform (see CMakeLists.txt).
#include <QtGui/qguiapplication_platform.h>
#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include <QApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QPushButton>
#include <QTimer>
#include <QWindow>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>

#include "app/controls/QtDialogService.h"
#include "app/wizard/MainForm.h"
#include "app/wizard/StartUp.h"
#include "tests/app/WizardTestSupport.h"

namespace pixmoor {
namespace {

using namespace std::chrono_literals;

xcb_atom_t Atom(xcb_connection_t* connection, const char* name) {
    const xcb_intern_atom_cookie_t cookie =
        xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name);
    const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
        xcb_intern_atom_reply(connection, cookie, nullptr), &std::free);
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

// A text property of the window as the X server holds it.
std::string TextProperty(const QWidget& window, const char* name) {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (x11 == nullptr) {
        return "(no X11 connection)";
    }
    xcb_connection_t* connection = x11->connection();
    const xcb_get_property_cookie_t cookie =
        xcb_get_property(connection, 0, static_cast<xcb_window_t>(window.winId()),
                         Atom(connection, name), XCB_GET_PROPERTY_TYPE_ANY, 0, 1024);
    const std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(
        xcb_get_property_reply(connection, cookie, nullptr), &std::free);
    if (!reply) {
        return "(no reply)";
    }
    const auto* text = static_cast<const char*>(xcb_get_property_value(reply.get()));
    return std::string(text, static_cast<std::size_t>(xcb_get_property_value_length(reply.get())));
}

// The name a window manager shows (the EWMH UTF-8 name), then the older ICCCM one.
std::string ShownNames(const QWidget& window) {
    return TextProperty(window, "_NET_WM_NAME") + " | " + TextProperty(window, "WM_NAME");
}

bool Exposed(const QWidget* window) {
    return window != nullptr && window->windowHandle() != nullptr &&
           window->windowHandle()->isExposed();
}

// Runs what opens a modal window, reads the window's names once it is on the screen and
// ends it.
std::string NamesOfModal(const std::function<void()>& openModal) {
    std::string names = "(never shown)";
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&names] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (Exposed(dialog)) {
            names = ShownNames(*dialog);
            dialog->done(QDialog::Rejected);
        }
    });
    watch.start(20ms);
    QTimer::singleShot(10s, [] {
        if (QWidget* stuck = QApplication::activeModalWidget()) {
            stuck->close();
        }
    });
    openModal();
    return names;
}

TEST(WindowTitles, AreShownAsTheCaptionsSay) {
    ASSERT_EQ(QGuiApplication::platformName(), "xcb")
        << "run under xvfb-run with QT_QPA_PLATFORM=xcb";
    test::RecordingHelp help;
    TQtDialogService dialogs;
    const std::unique_ptr<QWidget> form = StartUp(help, {.SplashTime = 1ms}, [&] {
        return std::make_unique<TfrmMain>(dialogs, help, TAboutBoxSettings{.SplashTime = 1ms});
    });
    form->show();
    for (int wait = 0; wait < 500 && !Exposed(form.get()); ++wait) {
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    EXPECT_EQ(ShownNames(*form), "Pixmoor | Pixmoor");

    const test::TempDir folder;
    const struct {
        const char* caption;
        std::function<void()> open;
    } windows[] = {
        {"About", [&] { test::Child<QPushButton>(*form, "btnAbout").click(); }},
        {"Error", [&] { dialogs.ShowError("Invalid Image File"); }},
        {"Save Avatar",
         [&] {
             test::OpenPreviewPage(*form, folder);
             test::Child<QPushButton>(*form, "btnNext").click();
         }},
    };
    for (const auto& window : windows) {
        EXPECT_EQ(NamesOfModal(window.open), std::string(window.caption) + " | " + window.caption);
    }
}

}  // namespace
}  // namespace pixmoor
