// Typing a channel's note under a real X server, where the pointer is the
// user's own and drifts while the hands are on the keyboard: what is typed
// lands in the note the user is looking at, and an edit never silently
// replaces a note that is already there.
#include "TestSupport.h"

#include "widgets/StringGrid.h"

#include <QCursor>
#include <QDir>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QWindow>

using namespace TestSupport;

namespace {

// Notes every pointer move the application takes in, where it was.
class MoveLog : public QObject
{
public:
    bool seen(const QPoint &global) const { return m_moves.contains(global); }
    void clear() { m_moves.clear(); }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::MouseMove)
            m_moves << static_cast<QMouseEvent *>(event)->globalPosition().toPoint();
        return false;
    }

private:
    QList<QPoint> m_moves;
};

} // namespace

class TestNoteEdit : public WindowTest
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void pointerDriftsWhileTyping_data();
    void pointerDriftsWhileTyping();
    void editBeginsAtTheEnd_data();
    void editBeginsAtTheEnd();

private:
    // Moves the X server's pointer, as the user's hand does, and waits until
    // the window has taken the move in.
    void pointTo(QWidget *widget, const QPoint &local);
    void pointToNote(int row)
    {
        pointTo(grid, grid->clientOrigin() + grid->cellRect(3, row).center());
    }
    // Keys as the window system hands them to the window: to whichever
    // control has the focus at that moment.
    void type(const QString &text);
    void press(Qt::Key key) { QTest::keyClick(form->windowHandle(), key); }

    std::unique_ptr<ScratchFolder> dir;
    TStringGrid *grid = nullptr;
    MoveLog moves;
    QStringList modals; // windows that came up; none should
};

void TestNoteEdit::initTestCase()
{
    setUpApplication();
    qApp->installEventFilter(&moves);
}

void TestNoteEdit::init()
{
    dir = std::make_unique<ScratchFolder>();
    QVERIFY(dir->isValid());
    QVERIFY(openForm());
    form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
    grid = child<TStringGrid>(form.get(), "StringGrid1");
    // The pointer starts on the window's bare background, away from where
    // the last test left it: a move to where the application last saw the
    // pointer is not passed on as a move.
    pointTo(form.get(), QPoint(608, 645));
    modals.clear();
    // A key that reaches the window's buttons would open a box or a dialog;
    // it is noted and closed, so that a fault cannot leave the test waiting.
    auto *timer = new QTimer(qApp);
    timer->setObjectName(QStringLiteral("modal-answer"));
    connect(timer, &QTimer::timeout, this, [this] {
        if (QWidget *modal = QApplication::activeModalWidget()) {
            modals << modal->objectName();
            QTest::keyClick(modal, Qt::Key_Escape);
        }
    });
    timer->start(20);
}

void TestNoteEdit::cleanup()
{
    closeForm();
    dir.reset();
}

void TestNoteEdit::pointTo(QWidget *widget, const QPoint &local)
{
    const QPoint global = widget->mapToGlobal(local);
    moves.clear();
    QCursor::setPos(global);
    QTRY_VERIFY2(moves.seen(global), "the X server's pointer move reached the window");
}

void TestNoteEdit::type(const QString &text)
{
    for (const QChar c : text)
        QTest::keyClick(form->windowHandle(), char(c.toLatin1()));
}

void TestNoteEdit::pointerDriftsWhileTyping_data()
{
    QTest::addColumn<QString>("target"); // a control the pointer drifts onto
    QTest::addColumn<QPoint>("cell");    // or the grid's cell, when target is empty

    QTest::newRow("one row down, onto the next note") << QString() << QPoint(3, 6);
    QTest::newRow("one row up") << QString() << QPoint(3, 4);
    QTest::newRow("onto the module cell below") << QString() << QPoint(1, 6);
    QTest::newRow("out onto a model") << QStringLiteral("CheckBoxRV8") << QPoint();
    QTest::newRow("out onto an accessory") << QStringLiteral("CheckBox1") << QPoint();
}

// Hover channel 6's note, type, Enter; hover channel 5's note, type, let
// the pointer drift while typing on, Enter.
void TestNoteEdit::pointerDriftsWhileTyping()
{
    QFETCH(QString, target);
    QFETCH(QPoint, cell);
    const QStringList before = configuration(*form);

    pointToNote(6);
    type(QStringLiteral("KEEP-ME"));
    press(Qt::Key_Return);
    QCOMPARE(grid->cell(3, 6), QStringLiteral("KEEP-ME"));

    pointToNote(5);
    type(QStringLiteral("hello"));
    if (target.isEmpty()) {
        pointTo(grid, grid->clientOrigin() + grid->cellRect(cell.x(), cell.y()).center());
    } else {
        auto *control = child<QWidget>(form.get(), qPrintable(target));
        pointTo(control, QPoint(10, control->height() / 2));
    }
    type(QStringLiteral(" world"));
    press(Qt::Key_Return);

    QCOMPARE(grid->cell(3, 5), QStringLiteral("hello world"));
    QCOMPARE(grid->cell(3, 6), QStringLiteral("KEEP-ME"));
    // Nothing else took the keys: no box ticked by the space, no list
    // opened, no window's button pressed.
    QStringList expected = before;
    QStringList after = configuration(*form);
    const qsizetype note5 = before.size() - 1 - (16 - 5) * 3 - 1;
    const qsizetype note6 = note5 + 3;
    expected[note5] = QStringLiteral("hello world");
    expected[note6] = QStringLiteral("KEEP-ME");
    QCOMPARE(after, expected);
    QCOMPARE(modals, QStringList());
}

void TestNoteEdit::editBeginsAtTheEnd_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("a typed character is added") << QStringLiteral("type");
    QTest::newRow("F2") << QStringLiteral("F2");
    QTest::newRow("a double click") << QStringLiteral("double click");
    QTest::newRow("a click on the current note") << QStringLiteral("click");
}

void TestNoteEdit::editBeginsAtTheEnd()
{
    QFETCH(QString, how);
    grid->setCell(3, 3, QStringLiteral("KEEP-ME"));
    pointToNote(3);
    // Clicks as the window system hands them on: to the control under the
    // pointer, which for the second click of a double click is the editor
    // that the first one opened.
    const QPoint note =
        grid->mapTo(form.get(), grid->clientOrigin() + grid->cellRect(3, 3).center());
    if (how == QStringLiteral("F2")) {
        press(Qt::Key_F2);
    } else if (how == QStringLiteral("double click")) {
        QTest::mouseDClick(form->windowHandle(), Qt::LeftButton, {}, note);
    } else if (how == QStringLiteral("click")) {
        QTest::mouseClick(form->windowHandle(), Qt::LeftButton, {}, note);
    }
    if (how != QStringLiteral("type"))
        QTRY_VERIFY(grid->editor() && grid->editor()->hasFocus());
    type(QStringLiteral("X"));
    press(Qt::Key_Return);

    QCOMPARE(grid->cell(3, 3), QStringLiteral("KEEP-MEX"));
    QCOMPARE(modals, QStringList());
}

QTEST_MAIN(TestNoteEdit)
#include "tst_noteedit.moc"
