// The contact details come from the user's own store only. Settings files
// of the whole organisation (~/.config/Talvaro.conf, and the ones under
// XDG_CONFIG_DIRS) must neither fill the dialog nor reach the user's store.
// The locations are set through the environment before the program's first
// look at its settings, as a desktop session sets them.
#include "app/Application.h"
#include "contact/KontaktForm.h"
#include "document/Settings.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

QTemporaryDir *home = nullptr;       // XDG_CONFIG_HOME
QTemporaryDir *systemDirs = nullptr; // XDG_CONFIG_DIRS

void plant(const QString &path, const QByteArray &content)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
}

QByteArray everyValue(const QByteArray &whose)
{
    return "[General]\nCompanyName=" + whose + " company\nAdress=" + whose
           + " address\nContactPerson=" + whose + " person\nTelephone=" + whose
           + " telephone\nEmail=" + whose + " email\nWordProcessor=/usr/bin/" + whose + "\n";
}

} // namespace

class TestStoreFallbacks : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void storeReadsOnlyTheUsersOwnValues();
    void dialogShowsAndStoresNoOtherValues();

private:
    QString userFile() const { return home->filePath(QStringLiteral("Talvaro/Formular.conf")); }
};

void TestStoreFallbacks::init()
{
    QFile::remove(userFile());
    // The organisation's file beside the user's, and the system-wide files
    // of the application and of the organisation.
    plant(home->filePath(QStringLiteral("Talvaro.conf")), everyValue("organisation"));
    plant(systemDirs->filePath(QStringLiteral("Talvaro/Formular.conf")), everyValue("system"));
    plant(systemDirs->filePath(QStringLiteral("Talvaro.conf")), everyValue("system-organisation"));
    // The user's own store holds the telephone only.
    plant(userFile(), "[General]\nTelephone=own telephone\n");
}

void TestStoreFallbacks::storeReadsOnlyTheUsersOwnValues()
{
    TSettings::Contact contact{QStringLiteral("x"), QStringLiteral("x"), QStringLiteral("x"),
                               QStringLiteral("x"), QStringLiteral("x")};
    QVERIFY(TSettings().loadContact(contact));
    QCOMPARE(contact, TSettings::Contact({}, {}, {}, QStringLiteral("own telephone"), {}));
    QCOMPARE(TSettings().wordProcessor(), QString());
}

void TestStoreFallbacks::dialogShowsAndStoresNoOtherValues()
{
    TKontaktForm dialog;
    QStringList shown;
    QTimer::singleShot(0, &dialog, [&] {
        QTRY_VERIFY(dialog.isVisible());
        for (const char *name : {"Edit1", "Edit2", "Edit3", "Edit4", "Edit5"})
            shown << dialog.findChild<QLineEdit *>(QLatin1StringView(name))->text();
        QTest::mouseClick(dialog.findChild<QPushButton *>(QStringLiteral("Button1")),
                          Qt::LeftButton);
    });
    QCOMPARE(dialog.showFor(Language::English), int(QDialog::Accepted));
    QCOMPARE(shown, QStringList({{}, {}, {}, QStringLiteral("own telephone"), {}}));

    // Only what the dialog showed was written to the user's store.
    QFile file(userFile());
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray stored = file.readAll();
    QVERIFY2(!stored.contains("organisation") && !stored.contains("system"), stored.constData());
    QVERIFY(stored.contains("Telephone=own telephone"));
}

int main(int argc, char *argv[])
{
    QTemporaryDir configHome, configDirs;
    home = &configHome;
    systemDirs = &configDirs;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(configHome.path()));
    qputenv("XDG_CONFIG_DIRS", QFile::encodeName(configDirs.path()));
    QApplication app(argc, argv);
    Application::setUp();
    TestStoreFallbacks test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_storefallbacks.moc"
