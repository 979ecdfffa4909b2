#pragma once

#include "app/Application.h"
#include "app/MainForm.h"
#include "widgets/SpeedButton.h"
#include "widgets/StringGrid.h"

#include "ScratchSettings.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QSettings>
#include <QStandardPaths>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>

#include <functional>
#include <memory>

namespace TestSupport {

// Application set-up every widget test shares: the product's style and
// names, and a throwaway settings location instead of the user's own, one
// for each test program, since ctest runs them side by side.
inline void setUpApplication()
{
    QStandardPaths::setTestModeEnabled(true);
    static QTemporaryDir settings;
    useScratchSettings(settings.path());
    Application::setUp();
}

inline std::unique_ptr<TMainForm> showMainForm()
{
    auto form = std::make_unique<TMainForm>();
    form->show();
    if (!QTest::qWaitForWindowExposed(form.get()))
        return nullptr;
    return form;
}

template<typename T>
T *child(const QObject *parent, const char *name)
{
    return parent->findChild<T *>(QLatin1StringView(name));
}

// The centre of a cell of the channel grid, in the grid's coordinates.
inline QPoint cellCentre(const TStringGrid *grid, int col, int row)
{
    return grid->clientOrigin() + grid->cellRect(col, row).center();
}

// Opens the module picker on a channel as the user does: the pointer onto
// the channel's module cell, and a click.
inline void openPicker(TStringGrid *grid, const QComboBox *picker, int row)
{
    QTest::mouseMove(grid, cellCentre(grid, 1, row));
    QTest::mouseClick(grid, Qt::LeftButton, {}, cellCentre(grid, 1, row));
    QTRY_VERIFY(picker->view()->isVisible());
}

// A click where a check box takes it: on its indicator.
inline void clickBox(QWidget *box, Qt::MouseButton button = Qt::LeftButton)
{
    QTest::mouseClick(box, button, {}, QPoint(7, box->height() / 2));
}

// One turn of the wheel by delta (120 a notch, negative towards the user)
// with the pointer at pos in window coordinates, delivered to the control
// under the pointer like the window system's own.
inline void turnWheel(QWidget *window, const QPoint &pos, int delta)
{
    QTest::mouseMove(window, pos);
    QWidget *under = window->childAt(pos);
    if (!under)
        under = window;
    const QPoint local = under->mapFrom(window, pos);
    QWheelEvent event(QPointF(local), QPointF(window->mapToGlobal(pos)), QPoint(), QPoint(0, delta),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false,
                      Qt::MouseEventNotSynthesized);
    QApplication::sendEvent(under, &event);
}

// The order as the window holds it: every box ticked and enabled or not,
// every list's item, every channel cell and the total, for comparing before
// and after something that must leave the configuration alone.
inline QStringList configuration(const TMainForm &form)
{
    QStringList state;
    for (QCheckBox *box : form.findChildren<QCheckBox *>())
        state << box->objectName() + (box->isChecked() ? u'x' : u'.')
                     + (box->isEnabled() ? u'e' : u'-');
    for (QComboBox *list : form.findChildren<QComboBox *>())
        state << list->objectName() + QString::number(list->currentIndex())
                     + (list->isEnabled() ? u'e' : u'-');
    auto *grid = child<TStringGrid>(&form, "StringGrid1");
    for (int row = 1; row < grid->rowCount(); ++row)
        for (int col = 1; col < grid->colCount(); ++col)
            state << grid->cell(col, row);
    state << child<QLabel>(&form, "Label13")->text();
    return state;
}

// Clicks the flag button until the window shows the language asked for.
inline void switchTo(TMainForm &form, Language language)
{
    if (form.uiLanguage() != language)
        QTest::mouseClick(child<TSpeedButton>(&form, "SpeedButton1"), Qt::LeftButton);
}

// Answers the next modal window without a person: polls for it from the
// event loop that the modal window runs, and hands it to answer().
inline void whenModal(std::function<void(QWidget *)> answer, int timeoutMs = 10000)
{
    auto *timer = new QTimer(qApp);
    timer->setObjectName(QStringLiteral("modal-answer"));
    auto started = std::make_shared<QElapsedTimer>();
    started->start();
    QObject::connect(timer, &QTimer::timeout, timer, [timer, started, answer, timeoutMs] {
        if (QWidget *modal = QApplication::activeModalWidget()) {
            timer->stop();
            timer->deleteLater();
            answer(modal);
        } else if (started->elapsed() > timeoutMs) {
            timer->stop();
            timer->deleteLater();
        }
    });
    timer->start(5);
}

// Drops answers that no modal window came for, so that they cannot answer
// the next test's.
inline void cancelModalAnswers()
{
    const auto timers = qApp->findChildren<QTimer *>(QStringLiteral("modal-answer"));
    qDeleteAll(timers);
}

// Answers the next message box with one of its buttons, keeping its text.
inline void answerMessageBox(QMessageBox::StandardButton button, QString *text = nullptr)
{
    whenModal([button, text](QWidget *modal) {
        auto *box = qobject_cast<QMessageBox *>(modal);
        if (!box)
            return;
        if (text)
            *text = box->text();
        if (button == QMessageBox::NoButton)
            box->close(); // the close box of the title bar
        else
            QTest::mouseClick(box->button(button), Qt::LeftButton);
    });
}

// Keeps the messages that begin with one of these texts out of the test's
// log, for what Qt says every time a test does what it means to; every other
// message goes on to the handler that was there before. A later call
// replaces the texts.
void dropMessages(const QStringList &beginnings);

// A working folder of a test's own, the current one while it lives (where
// the form writes its documents); the folder current before comes back
// when it goes, and it is removed.
class ScratchFolder
{
public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder &) = delete;
    ScratchFolder &operator=(const ScratchFolder &) = delete;

    // Whether the folder was made and is the current one.
    bool isValid() const { return m_entered; }
    QString path() const { return m_folder.path(); }
    QString filePath(const QString &name) const { return m_folder.filePath(name); }

private:
    QString m_previous;
    QTemporaryDir m_folder;
    bool m_entered = false;
};

// The set-up every window test shares, as the base of its test class. Unless
// the class declares its own: initTestCase() sets up the application, init()
// opens a fresh order form into `form`, and cleanup() closes it again. A
// class's own init() and cleanup() build on openForm() and closeForm().
class WindowTest : public QObject
{
    Q_OBJECT

protected slots:
    void initTestCase() { setUpApplication(); }
    void init() { QVERIFY(openForm()); }
    void cleanup() { closeForm(); }

protected:
    // A new order form in `form`, shown and exposed; false if it is not.
    [[nodiscard]] bool openForm();
    // Drops the answers that no modal window came for, so that they cannot
    // answer the next test's, and closes the form.
    void closeForm();

    std::unique_ptr<TMainForm> form;
};

} // namespace TestSupport
