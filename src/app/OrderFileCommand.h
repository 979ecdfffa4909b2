#pragma once

#include "order/Order.h"

#include <QByteArray>
#include <QString>

#include <functional>

class QWidget;

// Saving and opening orders for the main window: the file dialogs, the file
// the window shows, and whether anything has changed since it was saved or
// opened, with the question before that would be lost.
class TOrderFileCommand
{
public:
    // currentOrder reads the window's configuration, applyOrder shows one,
    // fileChanged follows every change of fileName(). What the window holds
    // now counts as unchanged.
    TOrderFileCommand(QWidget *window, std::function<Order()> currentOrder,
                      std::function<void(const Order &)> applyOrder,
                      std::function<void()> fileChanged);

    // Saves to the file shown, asking for a name the first time or always
    // with askForName; false when the user cancelled or the save failed (it
    // was then told, and the previous file is intact).
    bool save(bool askForName);
    // Asks for a file and opens it.
    void open();
    // Opens a saved order after asking about unsaved changes; false when the
    // user cancelled or the file was refused (told; the window stays as it was).
    bool open(const QString &path);

    // The saved order the window shows, empty before the first save or open.
    QString fileName() const { return m_fileName; }

    // Whether something that would change the document has changed since
    // the last save or open; a blank form loses nothing.
    bool hasUnsavedChanges() const;
    // Asks Save / Discard / Cancel when there are unsaved changes; true
    // when the caller may go on.
    bool keepUnsavedChanges();

private:
    void markSaved(const QString &fileName);
    QString startFolder() const;

    QWidget *m_window;
    std::function<Order()> m_currentOrder;
    std::function<void(const Order &)> m_applyOrder;
    std::function<void()> m_fileChanged;
    QString m_fileName;
    QByteArray m_savedDocument; // the order's document as saved or opened
};
