#pragma once

#include "document/DocumentFile.h"
#include "order/Order.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>

class QWidget;
class TKontaktForm;

// The generate button's command: the questions before it, the document made
// from the order, written into the folder the program was started from, and
// handed to the word processor with the wait for its window.
class TDocumentCommand
{
public:
    // busy(true) before the wait for the word processor, busy(false) after;
    // kontaktForm gives the contact dialog, which is made when first asked for.
    TDocumentCommand(QWidget *window, std::function<TKontaktForm &()> kontaktForm,
                     std::function<void(bool)> busy)
        : m_window(window), m_kontaktForm(std::move(kontaktForm)), m_busy(std::move(busy))
    { }

    // The whole command, from the no-model question on.
    void run(const Order &order);
    // The document of the order with the contact dialog's details, written
    // and handed off.
    void generate(const Order &order);

    // The wait for the word processor runs the event loop; meanwhile a second
    // press must not start a second document.
    bool running() const { return m_running; }

private:
    // Writes the document, into the working folder or, when that cannot
    // take it, where the user chooses; *lock then holds the place until the
    // hand-off is over. False when nothing was written (the user was told).
    bool write(const QByteArray &document, QString *path,
               std::unique_ptr<DocumentFile::Lock> *lock);
    std::optional<DocumentFile::Result> writeLocked(const QByteArray &document, const QString &path,
                                                    std::unique_ptr<DocumentFile::Lock> *lock);
    // Tells why the document cannot go where it was to go and asks for
    // another place; empty when the user chose none.
    QString chooseOtherPlace(const DocumentFile::Result &result, const QString &path);
    // The warning to show once the document is free again, if any.
    QString handOff(const QString &path);

    QWidget *m_window;
    std::function<TKontaktForm &()> m_kontaktForm;
    std::function<void(bool)> m_busy;
    bool m_running = false;
};
