#pragma once

#include "order/Order.h"
#include "order/RecoveryWriter.h"

#include <QDateTime>
#include <QObject>
#include <QTimer>

#include <functional>

class QWidget;
class TOrderFileCommand;

// The main window's recovery copy: while its order has unsaved changes, a
// copy of it is on disk at most a second after the user last did anything
// in the window, and the copy goes when the order is saved or the window
// ends normally. At start, the copies that windows which no longer run left
// behind are offered for restoring.
class TRecoveryCopy : public QObject
{
public:
    TRecoveryCopy(QWidget *window, TOrderFileCommand *orders, std::function<Order()> currentOrder);
    // Removes the copy, unless saveForShutdown() kept it.
    ~TRecoveryCopy() override;

    // The copy follows what the window shows now, written or removed.
    void update();
    // For a shutdown that waits for nobody: the copy is on disk, current,
    // when this returns, and stays there when the window goes.
    bool saveForShutdown();
    // The window closed with nothing left to keep (saved or discarded).
    void windowClosed();

    // Offers the copies of windows that no longer run, the latest first,
    // until one is restored; a declined copy is removed.
    void offerAbandoned();

    QString path() const { return m_writer.path(); }
    // A hook for benchmarks that compare the window without copies.
    void setEnabled(bool enabled);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool belongsToWindow(const QObject *object) const;
    void saved();
    void tellFailure();

    QWidget *m_window;
    TOrderFileCommand *m_orders;
    std::function<Order()> m_currentOrder;
    QTimer m_timer;
    TRecoveryWriter m_writer;
    QDateTime m_lastInput;
    bool m_enabled = true;
    bool m_keep = false;
    bool m_failureTold = false;
};
