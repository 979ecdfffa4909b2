#include "app/DocumentCommand.h"

#include "contact/KontaktForm.h"
#include "document/DocumentFile.h"
#include "document/OrderDocument.h"
#include "document/Settings.h"
#include "handoff/WordProcessor.h"
#include "i18n/MessageTitles.h"
#include "i18n/Texts.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMessageBox>
#include <QScopeGuard>
#include <QStandardPaths>

void TDocumentCommand::run(const Order &order)
{
    if (m_running)
        return;
    if (!order.model) {
        if (QMessageBox::warning(m_window, MessageTitles::warning(),
                                 Texts::NoModelQuestion.text(order.language),
                                 QMessageBox::Yes | QMessageBox::No)
            != QMessageBox::Yes)
            return;
    }
    if (m_kontaktForm().showFor(order.language) != QDialog::Accepted)
        return;
    generate(order);
}

namespace {

// How long an order form waits for another one in the same folder to finish
// handing its document off; the window does not answer meanwhile.
constexpr std::chrono::milliseconds LockWait{2000};

} // namespace

void TDocumentCommand::generate(const Order &order)
{
    const QByteArray document = OrderDocument::generate(order, m_kontaktForm().contactDetails());
    m_running = true;
    const auto done = qScopeGuard([this] { m_running = false; });
    std::unique_ptr<DocumentFile::Lock> lock;
    QString path;
    if (!write(document, &path, &lock))
        return;
    const QString warning = handOff(path);
    // The box may stay open for long; another order form need not wait.
    lock.reset();
    if (!warning.isEmpty())
        QMessageBox::warning(m_window, MessageTitles::warning(), warning, QMessageBox::Ok);
}

std::optional<DocumentFile::Result> TDocumentCommand::writeLocked(
    const QByteArray &document, const QString &path, std::unique_ptr<DocumentFile::Lock> *lock)
{
    const Language language = m_kontaktForm().language();
    auto taken = std::make_unique<DocumentFile::Lock>(path);
    m_busy(true);
    const DocumentFile::Lock::Status status = taken->acquire(LockWait);
    m_busy(false);
    switch (status) {
    case DocumentFile::Lock::Status::Busy:
    case DocumentFile::Lock::Status::LeftBehind:
    case DocumentFile::Lock::Status::InTheWay:
        QMessageBox::critical(m_window, MessageTitles::error(),
                              taken->explain(status, path, language).in(language));
        return std::nullopt;
    case DocumentFile::Lock::Status::Locked:
        *lock = std::move(taken);
        break;
    case DocumentFile::Lock::Status::NotTaken: // the write tells what is wrong with the folder
        break;
    }
    return DocumentFile::write(path, document);
}

namespace {

// A folder the user may not write to (a program folder, a read-only share),
// or one that is gone, is no reason to lose the order: another place is
// offered.
bool otherPlaceOffered(const DocumentFile::Result &result)
{
    return result.status == DocumentFile::Result::Status::FolderGone
           || (result.status == DocumentFile::Result::Status::Failed
               && !QFileInfo(QDir::currentPath()).isWritable());
}

} // namespace

QString TDocumentCommand::chooseOtherPlace(const DocumentFile::Result &result, const QString &path)
{
    const Language language = m_kontaktForm().language();
    const QString folder = QDir::currentPath();
    const bool gone = result.status == DocumentFile::Result::Status::FolderGone;
    QMessageBox::information(m_window, MessageTitles::information(),
                             gone ? DocumentFile::describe(result, path, language)
                                  : Texts::DocumentFolderNotWritable.text(language).arg(
                                      QDir::toNativeSeparators(folder), result.error));
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return QFileDialog::getSaveFileName(
        m_window, Texts::DocumentDialogTitle.text(language),
        QDir(documents).filePath(QString::fromLatin1(DocumentFile::DefaultName)),
        Texts::DocumentFileFilter.text(language));
}

bool TDocumentCommand::write(const QByteArray &document, QString *path,
                             std::unique_ptr<DocumentFile::Lock> *lock)
{
    // The bare name: the working folder as the process has it, also when it
    // was renamed meanwhile. A full path made from a deleted working folder
    // would name the root folder instead.
    *path = QString::fromLatin1(DocumentFile::DefaultName);
    std::optional<DocumentFile::Result> result = writeLocked(document, *path, lock);
    if (!result)
        return false;
    if (result->status == DocumentFile::Result::Status::Written)
        return true;
    // Nothing was written: while the user reads why, another order form may
    // write its own document there.
    lock->reset();

    if (otherPlaceOffered(*result)) {
        const QString chosen = chooseOtherPlace(*result, *path);
        if (chosen.isEmpty())
            return false;
        *path = chosen;
        result = writeLocked(document, *path, lock);
        if (!result)
            return false;
        if (result->status == DocumentFile::Result::Status::Written)
            return true;
        lock->reset();
    }
    QMessageBox::critical(m_window, MessageTitles::error(),
                          DocumentFile::describe(*result, *path, m_kontaktForm().language()));
    return false;
}

QString TDocumentCommand::handOff(const QString &path)
{
    m_busy(true);
    // Whatever happens below, the window gets its cursor and hover back.
    const auto restore = qScopeGuard([this] { m_busy(false); });

    const Language language = m_kontaktForm().language();
    const QString program = TSettings().wordProcessor();
    QString error;
    qint64 pid = 0;
    const bool started = WordProcessor::startWordProcessor(path, program, &error, &pid);
    WordProcessor::Ending ended;
    const WordProcessor::WaitResult result = started
                                                 ? WordProcessor::waitForDocumentWindow(pid, &ended)
                                                 : WordProcessor::WaitResult::NotFound;
    if (started
        && (result == WordProcessor::WaitResult::Found
            || result == WordProcessor::WaitResult::CannotTell))
        return {};

#ifdef Q_OS_WIN
    // WordPad itself is the cause: it is missing or shows no window.
    Q_UNUSED(error);
    return Texts::WordProcessorFailed.text(language);
#else
    const QString programText = WordProcessor::programName(program);
    const QString shown = DocumentFile::displayPath(path);
    if (!started)
        return Texts::WordProcessorNotStarted.text(language).arg(programText, error, shown);
    if (result == WordProcessor::WaitResult::Failed) {
        const LocalizedText &text =
            ended.signalled ? Texts::WordProcessorKilled : Texts::WordProcessorExitStatus;
        return text.text(language).arg(programText, QString::number(ended.code), shown);
    }
    return Texts::WordProcessorNoWindow.text(language).arg(programText, shown);
#endif
}
