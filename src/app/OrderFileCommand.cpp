#include "app/OrderFileCommand.h"

#include "document/OrderDocument.h"
#include "i18n/MessageTitles.h"
#include "i18n/Texts.h"
#include "order/OrderFile.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QStandardPaths>

namespace {

// The document an order makes without contact details: two orders that give
// the same one are the same order for the user.
QByteArray comparableDocument(const Order &order)
{
    return OrderDocument::generate(order, OrderDocument::contactDetails({}, order.language));
}

QString orderFileFilter(Language language)
{
    return Texts::OrderFileFilter.text(language).arg(QStringLiteral("*.")
                                                     + QLatin1StringView(OrderFile::Suffix));
}

QString documentsFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

} // namespace

TOrderFileCommand::TOrderFileCommand(QWidget *window, std::function<Order()> currentOrder,
                                     std::function<void(const Order &)> applyOrder,
                                     std::function<void()> fileChanged)
    : m_window(window),
      m_currentOrder(std::move(currentOrder)),
      m_applyOrder(std::move(applyOrder)),
      m_fileChanged(std::move(fileChanged)),
      m_savedDocument(comparableDocument(m_currentOrder()))
{ }

QString TOrderFileCommand::startFolder() const
{
    return m_fileName.isEmpty() ? documentsFolder() : QFileInfo(m_fileName).absolutePath();
}

void TOrderFileCommand::open()
{
    const Language language = m_currentOrder().language;
    const QString path = QFileDialog::getOpenFileName(
        m_window, Texts::OpenDialogTitle.text(language), startFolder(), orderFileFilter(language));
    if (!path.isEmpty())
        open(path);
}

bool TOrderFileCommand::open(const QString &path)
{
    if (!keepUnsavedChanges())
        return false;
    const Language language = m_currentOrder().language;
    OrderFile::Problem problem;
    const std::optional<Order> order = OrderFile::load(path, &problem);
    if (!order) {
        QMessageBox::critical(m_window, MessageTitles::error(),
                              Texts::OrderNotOpened.text(language).arg(
                                  QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath()),
                                  problem.message(language)));
        return false;
    }
    m_applyOrder(*order);
    markSaved(QFileInfo(path).absoluteFilePath());
    return true;
}

bool TOrderFileCommand::save(bool askForName)
{
    const Order order = m_currentOrder();
    QString path = m_fileName;
    if (askForName || path.isEmpty()) {
        const QString suggested = path.isEmpty()
                                      ? QDir(documentsFolder())
                                            .filePath(Texts::Untitled.text(order.language) + u'.'
                                                      + QLatin1StringView(OrderFile::Suffix))
                                      : path;
        path = QFileDialog::getSaveFileName(m_window, Texts::SaveDialogTitle.text(order.language),
                                            suggested, orderFileFilter(order.language));
        if (path.isEmpty())
            return false;
        if (QFileInfo(path).suffix().isEmpty())
            path += u'.' + QLatin1StringView(OrderFile::Suffix);
    }
    QString error;
    if (!OrderFile::save(path, order, &error)) {
        QMessageBox::critical(
            m_window, MessageTitles::error(),
            Texts::OrderNotSaved.text(order.language).arg(QDir::toNativeSeparators(path), error));
        return false;
    }
    markSaved(QFileInfo(path).absoluteFilePath());
    return true;
}

void TOrderFileCommand::markSaved(const QString &fileName)
{
    m_fileName = fileName;
    m_savedDocument = comparableDocument(m_currentOrder());
    m_fileChanged();
}

bool TOrderFileCommand::hasUnsavedChanges() const
{
    const Order order = m_currentOrder();
    return !order.isBlank() && comparableDocument(order) != m_savedDocument;
}

bool TOrderFileCommand::keepUnsavedChanges()
{
    if (!hasUnsavedChanges())
        return true;
    const Language language = m_currentOrder().language;
    QMessageBox box(QMessageBox::Warning, MessageTitles::warning(),
                    Texts::UnsavedQuestion.text(language).arg(
                        m_fileName.isEmpty() ? Texts::Untitled.text(language)
                                             : QFileInfo(m_fileName).fileName()),
                    QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, m_window);
    box.setDefaultButton(QMessageBox::Save);
    box.button(QMessageBox::Save)->setText(Texts::SaveAnswer.text(language));
    box.button(QMessageBox::Discard)->setText(Texts::DiscardAnswer.text(language));
    box.button(QMessageBox::Cancel)->setText(Texts::CancelAnswer.text(language));
    switch (box.exec()) {
    case QMessageBox::Save:
        return save(false);
    case QMessageBox::Discard:
        return true;
    default:
        return false;
    }
}
