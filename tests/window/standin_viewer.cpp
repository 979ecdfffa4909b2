// A stand-in for the word processor in the tests of the hand-off: started
// on a document, it shows a window titled "<file name> - Stand-in Viewer"
// the way word processors do. Started with the one argument that the real
// ones get, it takes its orders from the environment:
//   STANDIN_VIEWER_WINDOW=none    opens no window and just keeps running
//   STANDIN_VIEWER_TITLE=text     the window's title instead
//   STANDIN_VIEWER_DELAY=ms       shows the window only after ms, or, with
//   STANDIN_VIEWER_FIRST_TITLE=text  shows it at once with this title and
//                                 gives it its own one after ms
//   STANDIN_VIEWER_LOG=file       writes its arguments into file, one a line
// It quits by itself after a minute, so that none lingers.
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPainter>
#include <QRasterWindow>
#include <QTimer>

namespace {

class Page : public QRasterWindow
{
protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter(this).fillRect(QRect(QPoint(), size()), Qt::white);
    }
};

QString setting(const char *name)
{
    return qEnvironmentVariable(name);
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    const QStringList arguments = app.arguments().mid(1);

    if (const QString log = setting("STANDIN_VIEWER_LOG"); !log.isEmpty()) {
        QFile file(log);
        if (file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text))
            file.write((arguments.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8());
    }
    QTimer::singleShot(60000, &app, &QCoreApplication::quit);

    Page page;
    if (setting("STANDIN_VIEWER_WINDOW") != QLatin1String("none")) {
        const QString document =
            arguments.isEmpty() ? QStringLiteral("Untitled") : QFileInfo(arguments[0]).fileName();
        QString title = setting("STANDIN_VIEWER_TITLE");
        if (title.isEmpty())
            title = document + QStringLiteral(" - Stand-in Viewer");
        const QString firstTitle = setting("STANDIN_VIEWER_FIRST_TITLE");
        const int delay = setting("STANDIN_VIEWER_DELAY").toInt();
        page.resize(400, 300);
        page.setTitle(firstTitle.isEmpty() ? title : firstTitle);
        if (!firstTitle.isEmpty())
            page.show();
        QTimer::singleShot(delay, &page, [&page, title] {
            page.setTitle(title);
            page.show();
        });
    }
    return app.exec();
}
