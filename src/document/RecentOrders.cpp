#include "document/RecentOrders.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

#include <memory>

namespace RecentOrders {

namespace {

const QString FilesKey = QStringLiteral("Files");

// An INI file on every system: on Windows too it is a file of the user's
// profile rather than a second registry key beside the contact details.
std::unique_ptr<QSettings> store()
{
    auto settings =
        std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope,
                                    QStringLiteral("Talvaro"), QStringLiteral("FormularRecent"));
    settings->setFallbacksEnabled(false);
    return settings;
}

QStringList stored()
{
    return store()->value(FilesKey).toStringList();
}

} // namespace

QStringList files()
{
    QStringList existing;
    for (const QString &path : stored()) {
        if (QFileInfo(path).isFile())
            existing << path;
    }
    return existing;
}

void add(const QString &path)
{
    const QString absolute = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    QStringList list = stored();
    list.removeAll(absolute);
    list.prepend(absolute);
    while (list.size() > Limit)
        list.removeLast();
    store()->setValue(FilesKey, list);
}

} // namespace RecentOrders
