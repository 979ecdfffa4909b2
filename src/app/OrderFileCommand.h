#pragma once

#include "order/Order.h"
#include "order/OrderFile.h"

#include <QString>

#include <functional>

class QDropEvent;
class QMenu;
class QWidget;

// Saving and opening orders for the main window: the file dialogs, the file
// the window shows, and whether anything has changed since it was saved or
// opened, with the question before that would be lost.
class TOrderFileCommand
{
public:
    // currentOrder reads the window's configuration, applyOrder shows one,
    // fileChanged follows every change of fileName() and of whether there
    // are unsaved changes; while busy is true the window takes no drop and
    // opens no recent order. What the window holds now counts as unchanged.
    TOrderFileCommand(QWidget *window, std::function<Order()> currentOrder,
                      std::function<void(const Order &)> applyOrder,
                      std::function<void()> fileChanged, std::function<bool()> busy);

    // Saves to the file shown, asking for a name the first time or always
    // with askForName; false when the user cancelled or the save failed (it
    // was then told, and the previous file is intact). A file that another
    // window or program has changed or replaced since it was opened or last
    // saved here is not written over without asking.
    bool save(bool askForName);
    // Asks for a file and opens it.
    void open();
    // Opens a saved order after asking about unsaved changes; false when the
    // user cancelled or the file was refused (told; the window stays as it was).
    bool open(const QString &path);
    // The same for a file given to the window: afterwards the control that
    // had the focus has it again.
    bool openReturningFocus(const QString &path);

    // A drag over the window is taken when it carries one saved order and
    // nothing else; dropped, the order opens as if chosen to open.
    void dragOver(QDropEvent *event) const;
    void drop(QDropEvent *event);
    // The recently saved or opened orders, in a menu that hangs from button.
    void showRecent(QWidget *button);

    // The window now shows a new order, untitled, with nothing to save.
    void startNew();

    // The saved order the window shows, empty before the first save or open.
    QString fileName() const { return m_fileName; }
    // The window's title for it: the file's name, or the untitled name when
    // a new order has changes, with Qt's placeholder for the changes mark;
    // empty for a new order without changes. modified is what
    // hasUnsavedChanges() says.
    QString titleName(bool modified) const;

    // Whether something that would change the document has changed since
    // the last save or open; a new form that is still blank loses nothing,
    // an opened order that has been emptied does.
    bool hasUnsavedChanges() const;
    // Asks Save / Discard / Cancel when there are unsaved changes; true
    // when the caller may go on.
    bool keepUnsavedChanges();

    // Shows an order brought back from a recovery copy as unsaved work on
    // the file it had, if any, so that Save writes to that file.
    void restoreUnsaved(const Order &order, const QString &fileName);
    // Called whenever the window's order has just been saved or opened.
    void setSavedListener(std::function<void()> listener) { m_saved = std::move(listener); }

private:
    enum class Overwrite { Replace, SaveAs, Cancel };

    void markSaved(const QString &fileName);
    QString startFolder() const;
    QString askSaveName(const Order &order);
    Overwrite askOverwriteChanged(const QString &path, const OrderFile::Stamp &now,
                                  Language language);

    QWidget *m_window;
    std::function<Order()> m_currentOrder;
    std::function<void(const Order &)> m_applyOrder;
    std::function<void()> m_fileChanged;
    std::function<bool()> m_busy;
    std::function<void()> m_saved;
    QMenu *m_recentMenu = nullptr; // the window's, made when first shown
    QString m_fileName;
    Order m_savedOrder;       // as saved or opened, or the new form's
    OrderFile::Stamp m_stamp; // the file as saved or opened
    bool m_restored = false;  // shows a recovery copy's unsaved work
};
