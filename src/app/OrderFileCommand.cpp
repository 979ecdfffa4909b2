/*
 * Opens, saves and tracks the order in the window as a file, and asks before unsaved work or a
 * file changed on disk is overwritten. The order itself stays with the window: it is read through
 * one callback and shown through another, while the state kept here is the file's name, its stamp
 * when last read or written, and the order as it then stood. Opening and saving both end in
 * markSaved, which renews that state together. Menu picks and drops go through the same open as
 * the dialog, so they meet the same question about unsaved changes.
 */
#include "app/OrderFileCommand.h"

#include "app/FocusReturn.h"
#include "document/RecentOrders.h"
#include "i18n/MessageTitles.h"
#include "i18n/Texts.h"
#include "order/OrderFile.h"
#include "order/OrderRules.h"

#include <QDir>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QStandardPaths>
#include <QTimer>
#include <QUrl>

namespace {

// The order as far as the user can tell: a variant kept in an unticked
// box's list is on no line of the document and counts for nothing.
Order comparable(Order order)
{
    // Normalized first, so that the ticks tested below are those of the normalized order. With the
    // adapter box unticked, list positions 2 and 0 then compare as equal.
    order = OrderRules::normalized(order);
    if (!order.accessories[OrderRules::AdapterTag])
        order.adapterVariant = 0;
    if (!order.accessories[OrderRules::CableTag])
        order.cableVariant = 0;
    return order;
}

// Two entries joined by ";;", which Qt's file dialogs take as the separator between filters: order
// files first, then all files.
QString orderFileFilter(Language language)
{
    return Texts::OrderFileFilter.text(language).arg(QStringLiteral("*.")
                                                     + QLatin1StringView(OrderFile::Suffix))
           + QStringLiteral(";;") + Texts::AllFilesFilter.text(language);
}

void setAnswer(QMessageBox &box, QMessageBox::StandardButton button, const LocalizedText &text,
               Language language)
{
    // The button must be one the box was built with, since QMessageBox::button returns null for
    // others. Its text is replaced so that the answer reads in the order's language.
    box.button(button)->setText(text.text(language));
}

QString documentsFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

// The one local order file a drag carries, if it carries nothing else.
QString droppedOrderFile(const QMimeData *data)
{
    // A drag of two files yields an empty path, as does one without URLs; callers take the empty
    // path as a refusal.
    if (!data || !data->hasUrls() || data->urls().size() != 1)
        return {};
    const QUrl url = data->urls().constFirst();
    if (!url.isLocalFile())
        return {};
    const QString path = url.toLocalFile();
    // QFileInfo::suffix gives what follows the last dot. Whether the file exists or can be read is
    // left to open.
    if (QFileInfo(path).suffix().compare(QLatin1StringView(OrderFile::Suffix), Qt::CaseInsensitive)
        != 0)
        return {};
    return path;
}

} // namespace

// The baseline is read through m_currentOrder while the members are still being initialized, so
// the callback must already work at construction, and m_currentOrder must be declared before
// m_savedOrder.
TOrderFileCommand::TOrderFileCommand(QWidget *window, std::function<Order()> currentOrder,
                                     std::function<void(const Order &)> applyOrder,
                                     std::function<void()> fileChanged, std::function<bool()> busy)
    : m_window(window),
      m_currentOrder(std::move(currentOrder)),
      m_applyOrder(std::move(applyOrder)),
      m_fileChanged(std::move(fileChanged)),
      m_busy(std::move(busy)),
      m_savedOrder(comparable(m_currentOrder()))
{ }

// Call this once the form has been reset: what the controls hold now becomes the unchanged state.
// It doesn't ask about unsaved changes itself.
void TOrderFileCommand::startNew()
{
    m_fileName.clear();
    m_stamp = {};
    m_savedOrder = comparable(m_currentOrder());
    m_restored = false;
    m_fileChanged();
}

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

// False means the order in the window was not replaced, because the user held back or the file
// could not be loaded. The file is loaded after the question, so if the user answers Save and then
// opens that same file, the version just written is read.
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
    // Applied before markSaved, which takes its baseline from the controls. Whatever they hold
    // after applying counts as saved, even where it differs from what was loaded.
    m_applyOrder(*order);
    markSaved(QFileInfo(path).absoluteFilePath());
    return true;
}

// Returns an empty string when the user cancels the file dialog, otherwise a name already cleared
// for replacing.
QString TOrderFileCommand::askSaveName(const Order &order)
{
    QString suggested =
        m_fileName.isEmpty()
            ? QDir(documentsFolder())
                  .filePath(OrderFile::withSuffix(Texts::Untitled.text(order.language)))
            : m_fileName;
    for (;;) {
        const QString typed =
            QFileDialog::getSaveFileName(m_window, Texts::SaveDialogTitle.text(order.language),
                                         suggested, orderFileFilter(order.language));
        if (typed.isEmpty())
            return {};
        // The dialog has asked about replacing the name as typed; the name
        // with the suffix is asked about here, like the dialog does.
        const QString path = OrderFile::withSuffix(typed);
        if (path == typed || !OrderFile::stamp(path).exists)
            return path;
        QMessageBox box(QMessageBox::Warning, MessageTitles::warning(),
                        Texts::ReplaceQuestion.text(order.language)
                            .arg(QDir::toNativeSeparators(QFileInfo(path).fileName())),
                        QMessageBox::Yes | QMessageBox::No, m_window);
        box.setDefaultButton(QMessageBox::No);
        setAnswer(box, QMessageBox::Yes, Texts::YesAnswer, order.language);
        setAnswer(box, QMessageBox::No, Texts::NoAnswer, order.language);
        if (box.exec() == QMessageBox::Yes)
            return path;
        // Any answer but Yes leads back to the file dialog, now with the completed name filled in.
        suggested = path;
    }
}

TOrderFileCommand::Overwrite TOrderFileCommand::askOverwriteChanged(const QString &path,
                                                                    const OrderFile::Stamp &now,
                                                                    Language language)
{
    // The link is tested first, and counts only if the file was not a link when last stamped. An
    // order opened through a link therefore gets one of the other two texts.
    const LocalizedText &what = now.link && !m_stamp.link ? Texts::FileReplacedByLink
                                : now.digest.isEmpty()    ? Texts::FileReplacedByOther
                                                          : Texts::FileChangedByOthers;
    QMessageBox box(QMessageBox::Warning, MessageTitles::warning(),
                    Texts::FileChangedQuestion.text(language).arg(QDir::toNativeSeparators(path),
                                                                  what.text(language)),
                    QMessageBox::Save | QMessageBox::SaveAll | QMessageBox::Cancel, m_window);
    // SaveAll merely stands for saving under another name, and its caption is replaced below. As
    // the default button it makes Enter leave the changed file alone.
    box.setDefaultButton(QMessageBox::SaveAll);
    setAnswer(box, QMessageBox::Save, Texts::ReplaceAnswer, language);
    setAnswer(box, QMessageBox::SaveAll, Texts::SaveAsAnswer, language);
    setAnswer(box, QMessageBox::Cancel, Texts::CancelAnswer, language);
    switch (box.exec()) {
    case QMessageBox::Save:
        return Overwrite::Replace;
    case QMessageBox::SaveAll:
        return Overwrite::SaveAs;
    default:
        return Overwrite::Cancel;
    }
}

// True only once the order is written. The stamp is compared just when saving to the known name: a
// file that has since vanished is written again without a question.
bool TOrderFileCommand::save(bool askForName)
{
    const Order order = m_currentOrder();
    QString path = m_fileName;
    if (askForName || path.isEmpty()) {
        path = askSaveName(order);
        if (path.isEmpty())
            return false;
    } else if (const OrderFile::Stamp now = OrderFile::stamp(path); now.exists && now != m_stamp) {
        switch (askOverwriteChanged(path, now, order.language)) {
        case Overwrite::Cancel:
            return false;
        case Overwrite::SaveAs:
            // This goes one level deep at most, because asking for a name bypasses the stamp
            // check.
            return save(true);
        case Overwrite::Replace:
            // What stands at the name is replaced, never written through: a
            // link put there leads to somebody else's file.
            if (now.link && !m_stamp.link)
                QFile::remove(path);
            break;
        }
    }
    QString error;
    if (!OrderFile::save(path, order, &error)) {
        QMessageBox::critical(
            m_window, MessageTitles::error(),
            Texts::OrderNotSaved.text(order.language).arg(QDir::toNativeSeparators(path), error));
        // The name, stamp and baseline are untouched here, so the order still counts as unsaved
        // after a failed write.
        return false;
    }
    markSaved(QFileInfo(path).absoluteFilePath());
    return true;
}

// Must run after the file is written or the loaded order applied, since both the stamp and the
// baseline are taken at this moment. The callbacks come last and see the new state; m_saved may be
// unset, and it runs after opening too.
void TOrderFileCommand::markSaved(const QString &fileName)
{
    m_fileName = fileName;
    m_stamp = OrderFile::stamp(fileName);
    m_savedOrder = comparable(m_currentOrder());
    m_restored = false;
    m_fileChanged();
    if (m_saved)
        m_saved();
}

void TOrderFileCommand::restoreUnsaved(const Order &order, const QString &fileName)
{
    m_applyOrder(order);
    m_fileName = fileName;
    // The file as it is now is the one that Save replaces.
    m_stamp = fileName.isEmpty() ? OrderFile::Stamp{} : OrderFile::stamp(fileName);
    // The baseline is not renewed; this flag makes the order count as changed until startNew or
    // markSaved clears it.
    m_restored = true;
    m_fileChanged();
}

bool TOrderFileCommand::hasUnsavedChanges() const
{
    if (m_restored) // unsaved work until it is saved or given up
        return true;
    const Order order = m_currentOrder();
    // A blank order without a file has nothing to lose, whatever the baseline. With a file,
    // clearing the form does count as a change.
    if (m_fileName.isEmpty() && order.isBlank())
        return false;
    return comparable(order) != m_savedOrder;
}

// Empty for an unnamed, unmodified order. The closing "[*]" is where Qt shows its modified mark,
// and a doubled one is shown literally: "a[*]b" becomes "a[*][*]b[*]".
QString TOrderFileCommand::titleName(bool modified) const
{
    QString name = m_fileName.isEmpty() ? QString() : QFileInfo(m_fileName).fileName();
    if (name.isEmpty() && modified)
        name = Texts::Untitled.text(m_currentOrder().language);
    // "[*]" in the name itself is no placeholder.
    return name.isEmpty() ? name
                          : name.replace(QStringLiteral("[*]"), QStringLiteral("[*][*]"))
                                + QStringLiteral("[*]");
}

// True means the caller may replace the order. After Save that depends on the write: cancelling
// the name dialog or a failed write also stops the caller. Discard changes nothing here and leaves
// the replacing to the caller.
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
    setAnswer(box, QMessageBox::Save, Texts::SaveAnswer, language);
    setAnswer(box, QMessageBox::Discard, Texts::DiscardAnswer, language);
    setAnswer(box, QMessageBox::Cancel, Texts::CancelAnswer, language);
    switch (box.exec()) {
    case QMessageBox::Save:
        return save(false);
    case QMessageBox::Discard:
        return true;
    default:
        return false;
    }
}

bool TOrderFileCommand::openReturningFocus(const QString &path)
{
    // The named local lives until open has returned, so it spans the questions and error messages
    // shown there.
    const TFocusReturn focus(m_window);
    return open(path);
}

// --- Orders given to the window --------------------------------------------------

void TOrderFileCommand::dragOver(QDropEvent *event) const
{
    if (!droppedOrderFile(event->mimeData()).isEmpty() && !m_busy())
        event->acceptProposedAction();
    else
        event->ignore();
}

void TOrderFileCommand::drop(QDropEvent *event)
{
    const QString path = droppedOrderFile(event->mimeData());
    // Checked again at the drop, because the window may have become busy since the last drag
    // event.
    if (path.isEmpty() || m_busy()) {
        event->ignore();
        return;
    }
    // Accepted before the file is read, so a later refusal or load error does not reach the source
    // program. The timer is tied to m_window and won't fire once the window is gone.
    event->acceptProposedAction();
    // The question about unsaved changes waits for the user; the program the
    // file came from must not wait with it.
    QTimer::singleShot(0, m_window, [this, path] { openReturningFocus(path); });
}

void TOrderFileCommand::showRecent(QWidget *button)
{
    if (!m_recentMenu) {
        m_recentMenu = new QMenu(m_window);
        m_recentMenu->setObjectName(QStringLiteral("RecentOrders"));
    }
    // The menu is created once and refilled each time it is shown; clear also deletes the old
    // entries, which the menu owns.
    m_recentMenu->clear();
    const QStringList files = RecentOrders::files();
    for (const QString &file : files) {
        QAction *entry =
            m_recentMenu->addAction(QFileInfo(file).fileName(), m_window, [this, file] {
                // Tested when the entry is picked, since popup returns at once and the window may
                // have become busy while the menu stood open.
                if (!m_busy())
                    openReturningFocus(file);
            });
        // The entry shows just the file name, so the full path here tells apart files of the same
        // name in different folders.
        entry->setToolTip(QDir::toNativeSeparators(file));
        entry->setStatusTip(entry->toolTip());
    }
    if (files.isEmpty())
        m_recentMenu->addAction(Texts::NoRecentOrders.text(m_currentOrder().language))
            ->setEnabled(false);
    m_recentMenu->setToolTipsVisible(true);
    m_recentMenu->popup(button->mapToGlobal(QPoint(0, button->height())));
    // The first entry is preselected, so Enter opens it. With no files the sole entry is the
    // disabled notice, and nothing is selected.
    if (!files.isEmpty())
        m_recentMenu->setActiveAction(m_recentMenu->actions().constFirst());
}
