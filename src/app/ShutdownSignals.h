#pragma once

#include <QObject>

#include <functional>

class QSocketNotifier;

// The signals with which a logout, a shutdown or a closed terminal end a
// program that is not asked (SIGTERM, SIGHUP), heard on the user's thread:
// the handler only writes the signal's number into a socket pair, whose
// other end a socket notifier watches. Nothing happens where there are no
// such signals.
class TShutdownSignals : public QObject
{
public:
    explicit TShutdownSignals(std::function<void(int signal)> handler, QObject *parent = nullptr);
    // The signals end the program at once again.
    ~TShutdownSignals() override;

private:
    void readSignal();

    std::function<void(int)> m_handler;
    QSocketNotifier *m_notifier = nullptr;
};
