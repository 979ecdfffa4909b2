#include "app/RecoveryCopy.h"

#include "app/OrderFileCommand.h"
#include "i18n/MessageTitles.h"
#include "i18n/Texts.h"
#include "order/RecoveryStore.h"

#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QWidget>

namespace {

// Often enough that a kill loses at most a second of work with the write's
// own time; rarely enough that typing never waits for it.
constexpr int CopyDelayMs = 500;

QString shownTime(const QDateTime &time, Language language)
{
    const QLocale locale(language == Language::Czech ? QLocale::Czech : QLocale::English);
    return locale.toString(time.toLocalTime(), QLocale::ShortFormat);
}

} // namespace

TRecoveryCopy::TRecoveryCopy(QWidget *window, TOrderFileCommand *orders,
                             std::function<Order()> currentOrder)
    : m_window(window),
      m_orders(orders),
      m_currentOrder(std::move(currentOrder)),
      m_writer(RecoveryStore().newCopyPath())
{
    m_timer.setSingleShot(true);
    m_timer.setInterval(CopyDelayMs);
    connect(&m_timer, &QTimer::timeout, this, &TRecoveryCopy::update);
    m_orders->setSavedListener([this] { saved(); });
    qApp->installEventFilter(this);
}

TRecoveryCopy::~TRecoveryCopy()
{
    m_timer.stop();
    if (!m_keep)
        m_writer.remove();
}

void TRecoveryCopy::setEnabled(bool enabled)
{
    m_enabled = enabled;
    if (!enabled)
        saved();
}

bool TRecoveryCopy::belongsToWindow(const QObject *object) const
{
    // The picker's list and the window's dialogs are windows of their own.
    for (; object; object = object->parent()) {
        if (object == m_window)
            return true;
    }
    return false;
}

bool TRecoveryCopy::eventFilter(QObject *watched, QEvent *event)
{
    // Every change of the order is the user's doing: a key, a click, the
    // wheel or an input method in the window starts the wait for the copy.
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::MouseButtonRelease:
    case QEvent::Wheel:
    case QEvent::InputMethod:
        if (m_enabled && belongsToWindow(watched)) {
            m_lastInput = QDateTime::currentDateTimeUtc();
            if (!m_timer.isActive())
                m_timer.start();
        }
        break;
    default:
        break;
    }
    return false;
}

void TRecoveryCopy::update()
{
    m_timer.stop();
    if (!m_enabled)
        return;
    tellFailure();
    if (!m_orders->hasUnsavedChanges()) {
        m_writer.remove();
        return;
    }
    m_writer.write({m_currentOrder(), m_orders->fileName(),
                    m_lastInput.isValid() ? m_lastInput : QDateTime::currentDateTimeUtc()});
}

void TRecoveryCopy::saved()
{
    m_timer.stop();
    m_writer.remove();
}

void TRecoveryCopy::windowClosed()
{
    if (!m_keep)
        saved();
}

bool TRecoveryCopy::saveForShutdown()
{
    m_keep = true;
    update();
    return m_writer.wait();
}

void TRecoveryCopy::tellFailure()
{
    const QString error = m_writer.lastError();
    if (error.isEmpty()) {
        m_failureTold = false;
        return;
    }
    if (std::exchange(m_failureTold, true))
        return;
    // Told once, without stopping the user's work.
    auto *box =
        new QMessageBox(QMessageBox::Warning, MessageTitles::warning(),
                        Texts::RecoveryNotWritten.text(m_currentOrder().language).arg(error),
                        QMessageBox::Ok, m_window);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}

void TRecoveryCopy::offerAbandoned()
{
    std::vector<RecoveryStore::Abandoned> copies = RecoveryStore().takeAbandoned();
    for (RecoveryStore::Abandoned &copy : copies) {
        const Language language = m_currentOrder().language;
        const QString name = copy.fileName.isEmpty() ? Texts::Untitled.text(language)
                                                     : QDir::toNativeSeparators(copy.fileName);
        if (!copy.order) {
            // Kept aside for whoever wants to look, and never offered again.
            const QString kept = copy.path + QStringLiteral(".damaged");
            QFile::rename(copy.path, kept);
            QMessageBox::warning(
                m_window, MessageTitles::warning(),
                Texts::RecoveryUnreadable.text(language).arg(name, copy.problem.message(language),
                                                             QDir::toNativeSeparators(kept)));
            continue;
        }
        QMessageBox box(
            QMessageBox::Question, MessageTitles::confirmation(),
            Texts::RecoveryQuestion.text(language).arg(name, shownTime(copy.changed, language)),
            QMessageBox::Yes | QMessageBox::Discard, m_window);
        box.setDefaultButton(QMessageBox::Yes);
        box.button(QMessageBox::Yes)->setText(Texts::RestoreAnswer.text(language));
        box.button(QMessageBox::Discard)->setText(Texts::DiscardAnswer.text(language));
        const int answer = box.exec();
        if (answer == QMessageBox::Discard)
            RecoveryStore::remove(copy, nullptr);
        if (answer != QMessageBox::Yes)
            continue; // a box closed otherwise asks again at the next start
        m_orders->restoreUnsaved(*copy.order, copy.fileName);
        m_lastInput = copy.changed.toUTC();
        update();
        // The work is in this window's copy before the old one goes.
        if (m_writer.wait())
            RecoveryStore::remove(copy, nullptr);
        return; // the rest stay for the next start
    }
}
