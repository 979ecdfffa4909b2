#pragma once

#include <QByteArray>
#include <QEvent>
#include <QFile>
#include <QObject>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <unistd.h>

// Ends the process as soon as a window has painted its first frame, after
// printing the process's peak resident memory, so that the time from
// process start to exit is the time to the first shown window.
class FirstFrame : public QObject
{
public:
    explicit FirstFrame(QWidget *window) : QObject(window) { window->installEventFilter(this); }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && !m_seen) {
            m_seen = true;
            // Let the painted frame reach the window system first.
            QTimer::singleShot(0, [] {
                std::printf("peak_rss_kib %lld\n", peakResidentKib());
                std::fflush(stdout);
                _exit(0);
            });
        }
        return false;
    }

private:
    static long long peakResidentKib()
    {
        QFile status(QStringLiteral("/proc/self/status"));
        if (!status.open(QIODevice::ReadOnly))
            return -1;
        for (const QByteArray &line : status.readAll().split('\n')) {
            if (line.startsWith("VmHWM:"))
                return line.mid(6).trimmed().split(' ').value(0).toLongLong();
        }
        return -1;
    }

    bool m_seen = false;
};
