// Where the windows appear and what their title bars say, under a window
// manager on a virtual X server: run on a large screen and on one smaller
// than the order form (1024 x 600).
#include "TestSupport.h"
#include "WindowManager.h"

#include "document/X11Windows.h"
#include "viewer/ImageForm.h"

#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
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
        QTRY_VERIFY(viewer->isVisible() && titleOnScreen(viewer) != u"(not found)");
        title = titleOnScreen(viewer);
        QTest::keyClick(viewer, Qt::Key_Escape);
    });
    QTest::mouseClick(child<QPushButton>(&form, "BitBtn3"), Qt::LeftButton);
    QVERIFY2(!title.isEmpty() && title.trimmed().isEmpty(), qPrintable(u'"' + title + u'"'));
}

QTEST_MAIN(TestPlacement)
#include "tst_placement.moc"
