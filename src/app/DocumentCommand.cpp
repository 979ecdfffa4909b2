#include "app/DocumentCommand.h"

#include "app/MessageTitles.h"
#include "document/DocumentFile.h"
#include "document/KontaktForm.h"
#include "document/OrderDocument.h"
#include "document/Settings.h"
#include "document/WordProcessor.h"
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
    if (m_kontaktForm->showFor(order.language) != QDialog::Accepted)
        return;
    generate(order);
}

void TDocumentCommand::generate(const Order &order)
{
    const QByteArray document = OrderDocument::generate(order, m_kontaktForm->contactDetails());
    QString path;
    if (write(document, &path))
        handOff(path);
}

bool TDocumentCommand::write(const QByteArray &document, QString *path)
{
    const Language language = m_kontaktForm->language();
    *path = QDir::current().absoluteFilePath(QString::fromLatin1(DocumentFile::DefaultName));
    QString error;
    if (DocumentFile::write(*path, document, &error))
        return true;

    // A folder the user may not write to (a program folder, a read-only
    // share) is no reason to lose the order: offer another place.
    const QString folder = QDir::currentPath();
    if (!QFileInfo(folder).isWritable()) {
        QMessageBox::information(m_window, MessageTitles::information(),
                                 Texts::DocumentFolderNotWritable.text(language).arg(
                                     QDir::toNativeSeparators(folder), error));
        const QString documents =
            QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        const QString chosen = QFileDialog::getSaveFileName(
            m_window, Texts::DocumentDialogTitle.text(language),
            QDir(documents).filePath(QString::fromLatin1(DocumentFile::DefaultName)),
            Texts::DocumentFileFilter.text(language));
        if (chosen.isEmpty())
            return false;
        *path = chosen;
        if (DocumentFile::write(*path, document, &error))
            return true;
    }
    QMessageBox::critical(m_window, MessageTitles::error(),
                          Texts::DocumentNotSaved.text(language).arg(
                              QDir::toNativeSeparators(*path), error));
    return false;
}

void TDocumentCommand::handOff(const QString &path)
{
    m_running = true;
    m_busy(true);
    // Whatever happens below, the window gets its cursor and hover back.
    const auto restore = qScopeGuard([this] {
        m_busy(false);
        m_running = false;
    });

    QString error;
    const bool started = WordProcessor::startWordProcessor(path, TSettings().wordProcessor(), &error);
    const WordProcessor::WaitResult result =
        started ? WordProcessor::waitForDocumentWindow() : WordProcessor::WaitResult::NotFound;
    if (result != WordProcessor::WaitResult::NotFound)
        return;
    QMessageBox::warning(m_window, MessageTitles::warning(),
                         Texts::WordProcessorFailed.text(m_kontaktForm->language()),
                         QMessageBox::Ok);
}
