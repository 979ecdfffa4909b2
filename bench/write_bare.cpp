// The least a Qt Core program can do that writes a file: the yardstick of
// `formular --document` in bench_orderfile.
//   bench_write_bare PATH SIZE
#include <QCoreApplication>
#include <QSaveFile>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    if (arguments.size() != 3)
        return 2;
    QSaveFile file(arguments.at(1));
    const QByteArray bytes(arguments.at(2).toInt(), 'x');
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        return 1;
    return 0;
}
