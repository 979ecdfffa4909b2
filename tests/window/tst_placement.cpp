// Where the windows appear and what their title bars say, under a window
// manager on a virtual X server: run on a large screen and on one smaller
// than the order form (1024 x 600).
#include "TestSupport.h"

#include "WindowManager.h"
#include <QScopeGuard>

#include "contact/KontaktForm.h"
#include "viewer/ImageForm.h"
#include "x11/X11Windows.h"

#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QWindow>

using namespace TestSupport;

namespace {

// The frame positions a window takes from its first showing on.
class Positions : public QObject
{
public:
    explicit Positions(QWidget *window) : m_window(window)
    {
        window->windowHandle()->installEventFilter(this);
    }
    QList<QPoint> seen;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Move || event->type() == QEvent::Expose) {
            const QPoint at = m_window->frameGeometry().topLeft();
            if (m_window->isVisible() && (seen.isEmpty() || seen.last() != at))
                seen << at;
        }
        return false;
    }

private:
    QWidget *m_window;
};

QString titleOnScreen(const QWidget *window)
{
    const auto windows = X11Windows::topLevelWindows();
    for (const auto &found : windows.value_or(QList<X11Windows::TopLevelWindow>())) {
        if (found.id == window->winId())
            return found.title;
    }
    return QStringLiteral("(not found)");
}

} // namespace

class TestPlacement : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void mainWindowCentred();
    void viewerShowsNoTitle();
    void everythingReachable();
    void viewerPlacedByFrame();
    void dialogsCentredFromTheFirst();
};

void TestPlacement::initTestCase()
{
    QVERIFY2(X11Windows::available(), "the test needs an X server of its own (xvfb-run)");
    QVERIFY2(WindowManager::running(), "the test needs a window manager (with-window-manager)");
    setUpApplication();
}

void TestPlacement::mainWindowCentred()
{
    TMainForm form;
    form.winId();
    Positions positions(&form);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    // Once the window manager has framed the window, the frame is centred,
    // and it stood there from the first: no jump.
    QTRY_VERIFY(form.frameGeometry() != form.geometry());
    const QRect frame = form.frameGeometry();
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    QVERIFY2(qAbs(frame.center().x() - screen.center().x()) <= 1,
             qPrintable(QStringLiteral("frame %1,%2").arg(frame.x()).arg(frame.y())));
    if (frame.height() <= screen.height())
        QVERIFY2(qAbs(frame.center().y() - screen.center().y()) <= 1,
                 qPrintable(QStringLiteral("frame top %1").arg(frame.y())));
    else // the title bar stays on the screen
        QCOMPARE(frame.top(), screen.top());
    QCOMPARE(positions.seen, QList<QPoint>({frame.topLeft()}));
}

void TestPlacement::viewerShowsNoTitle()
{
    // With no text of its own a window gets the program's name from the
    // toolkit or the window manager; the viewer's title bar shows nothing.
    TMainForm form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QString title;
    whenModal([&](QWidget *viewer) {
        // Closed whatever is seen, so that a title not found fails the test
        // below instead of leaving the viewer open for good.
        const auto close = qScopeGuard([viewer] { QTest::keyClick(viewer, Qt::Key_Escape); });
        // The title as first found: the window list is read anew each time,
        // and while the window manager frames the window it may miss it.
        QTest::qWaitFor(
            [viewer, &title] {
                title = viewer->isVisible() ? titleOnScreen(viewer) : QStringLiteral("(not found)");
                return title != u"(not found)";
            },
            20000);
    });
    QTest::mouseClick(child<QPushButton>(&form, "BitBtn3"), Qt::LeftButton);
    QVERIFY2(!title.isEmpty() && title.trimmed().isEmpty(), qPrintable(u'"' + title + u'"'));
}

void TestPlacement::everythingReachable()
{
    TMainForm form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QTRY_VERIFY(form.frameGeometry() != form.geometry());
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    // The whole window on the screen, its title bar included.
    QTRY_VERIFY2(available.contains(form.frameGeometry()),
                 qPrintable(QStringLiteral("frame %1,%2 %3x%4")
                                .arg(form.frameGeometry().x())
                                .arg(form.frameGeometry().y())
                                .arg(form.frameGeometry().width())
                                .arg(form.frameGeometry().height())));
    auto *area = form.findChild<QScrollArea *>();
    if (available.height() >= 1000) {
        // Where the form fits, it is as it always was.
        QVERIFY(!area);
        QCOMPARE(form.size(), QSize(TMainForm::ClientWidth, TMainForm::ClientHeight));
        QCOMPARE(child<QWidget>(&form, "Panel1")->parentWidget(), &form);
        return;
    }
    QVERIFY(area);
    QVERIFY(form.width() <= available.width() && form.height() < TMainForm::ClientHeight);

    // The last two accessories, by clicks alone (the calibration certificate
    // is offered in Czech): on the window's scroll bar
    // until the column's own scroll bar shows its lower arrow, then on that.
    switchTo(form, Language::Czech);
    QCOMPARE(form.uiLanguage(), Language::Czech);
    auto *column = child<QScrollBar>(&form, "ScrollBar1");
    QScrollBar *window = area->verticalScrollBar();
    const auto shown = [](QWidget *widget, const QRect &part) {
        return widget->visibleRegion().contains(part);
    };
    for (const char *name : {"CheckBox28", "CheckBox29"}) {
        auto *box = child<QCheckBox>(&form, name);
        for (int clicks = 0; !shown(box, QRect(0, 0, 17, box->height())); ++clicks) {
            QVERIFY2(clicks < 40, name);
            const QPoint columnDown(column->width() / 2, column->height() - 4);
            if (shown(column, QRect(columnDown - QPoint(2, 2), QSize(5, 5)))
                && column->value() < column->maximum())
                QTest::mouseClick(column, Qt::LeftButton, {}, columnDown);
            else if (window->value() < window->maximum())
                QTest::mouseClick(window, Qt::LeftButton, {},
                                  QPoint(window->width() / 2, window->height() - 4));
            else
                QFAIL(name);
            QTest::qWait(20);
        }
        clickBox(box);
        QTRY_VERIFY2(box->isChecked(), name);
    }
}

namespace {

// Where the next modal window stands once the window manager has framed it:
// its frame and its client; then closed.
struct Placed
{
    QRect frame, client;
};

void recordModal(Placed *placed)
{
    whenModal([placed](QWidget *modal) {
        // Framed, shown, and left there for a moment.
        if (QTest::qWaitFor([modal] {
                return modal->frameGeometry() != modal->geometry()
                       && modal->windowHandle()->isExposed();
            })) {
            QRect before;
            while (before != modal->frameGeometry()) {
                before = modal->frameGeometry();
                QTest::qWait(100);
            }
            *placed = {modal->frameGeometry(), modal->geometry()};
        }
        modal->close();
    });
}

QString where(const QRect &rect)
{
    return QStringLiteral("%1,%2 %3x%4")
        .arg(rect.x())
        .arg(rect.y())
        .arg(rect.width())
        .arg(rect.height());
}

} // namespace

void TestPlacement::viewerPlacedByFrame()
{
    TMainForm form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    Placed viewer;
    recordModal(&viewer);
    QTest::mouseClick(child<QPushButton>(&form, "BitBtn3"), Qt::LeftButton);
    QVERIFY(viewer.frame.isValid());
    // Its frame centred across, and down only on a screen wider than 1024.
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    QVERIFY2(qAbs(viewer.frame.center().x() - screen.center().x()) <= 1,
             qPrintable(where(viewer.frame)));
    if (screen.width() > 1024)
        QVERIFY2(qAbs(viewer.frame.center().y() - screen.center().y()) <= 1,
                 qPrintable(where(viewer.frame)));
    else
        QCOMPARE(viewer.frame.top(), 0);
}

void TestPlacement::dialogsCentredFromTheFirst()
{
    TMainForm form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QTRY_VERIFY(form.frameGeometry() != form.geometry());
    const QPoint centre = form.geometry().center();

    // A message box, made anew for each message, and the contact dialog the
    // first time and again: the client over the window's client's middle.
    Placed box;
    recordModal(&box);
    QMessageBox::information(&form, QStringLiteral("Information"), QStringLiteral("Centred?"));
    Placed first, again;
    for (Placed *contact : {&first, &again}) {
        recordModal(contact);
        form.kontaktForm()->showFor(Language::English);
    }
    for (const Placed *placed : {&box, &first, &again}) {
        QVERIFY(placed->client.isValid());
        const QPoint off = placed->client.center() - centre;
        QVERIFY2(qAbs(off.x()) <= 1 && qAbs(off.y()) <= 1, qPrintable(where(placed->client)));
    }
    QCOMPARE(first.frame, again.frame);
}

QTEST_MAIN(TestPlacement)
#include "tst_placement.moc"
