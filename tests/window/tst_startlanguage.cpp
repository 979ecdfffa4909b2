// The window opens in Czech for a Czech locale and in English otherwise.
#include "i18n/StartLanguage.h"

#include <QProcess>
#include <QTest>

#ifdef Q_OS_WIN
#include <qt_windows.h>
#endif

#include <optional>

// Checks the choice of the start language at two levels. fromName() hands language names straight
// to StartLanguage::fromLocaleLanguageName(), while userLocale() runs the separate program
// LOCALE_PROBE in a prepared environment and reads the language and the window caption from the
// first two lines it prints. A process of its own lets every row start with fresh locale settings
// and leaves those of the test untouched. On Windows a single row built from the user's locale
// replaces the table of environments.
Q_DECLARE_METATYPE(Language)
Q_DECLARE_METATYPE(std::optional<QString>)

class TestStartLanguage : public QObject
{
    Q_OBJECT

private slots:
    void fromName_data();
    void fromName();
    void userLocale_data();
    void userLocale();
};

// The name has to match exactly: "Czech" gives Czech, but "czech" in lower case already falls to
// English, like any other name in the table.
void TestStartLanguage::fromName_data()
{
    QTest::addColumn<std::optional<QString>>("name");
    QTest::addColumn<Language>("expected");

    QTest::newRow("Czech") << std::optional<QString>(QStringLiteral("Czech")) << Language::Czech;
    QTest::newRow("Slovak") << std::optional<QString>(QStringLiteral("Slovak"))
                            << Language::English;
    QTest::newRow("German") << std::optional<QString>(QStringLiteral("German"))
                            << Language::English;
    QTest::newRow("English") << std::optional<QString>(QStringLiteral("English"))
                             << Language::English;
    QTest::newRow("lower case") << std::optional<QString>(QStringLiteral("czech"))
                                << Language::English;
    // An optional without a value is not the same as an empty name; it means that no name could be
    // had, and English is the fallback.
    QTest::newRow("failed query") << std::optional<QString>() << Language::English;
}

void TestStartLanguage::fromName()
{
    QFETCH(std::optional<QString>, name);
    QFETCH(Language, expected);
    QCOMPARE(StartLanguage::fromLocaleLanguageName(name), expected);
}

// The first three columns are the variables given to the probe, an empty cell meaning that the
// variable is not set at all. The last two are the lines expected back.
void TestStartLanguage::userLocale_data()
{
    QTest::addColumn<QString>("lcAll");
    QTest::addColumn<QString>("lcMessages");
    QTest::addColumn<QString>("lang");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("caption");

    // The captions are compared in full, so a change of their wording has to be made here too.
    const QString czech = QStringLiteral("Objednací formulář pro ústředny RV8, RV8W");
    const QString english = QStringLiteral("Ordering form for RV8, RV8W data loggers");
#ifdef Q_OS_WIN
    // Windows asks the user's locale, which no variable of the environment
    // changes. The language to expect is stated by whoever set the locale
    // (FORMULAR_EXPECT_LANGUAGE, "Czech" or "English", as a Wine prefix's
    // locale is set); else it is read from the locale's language number,
    // not from its name, which is what the program goes by.
    QString expected = qEnvironmentVariable("FORMULAR_EXPECT_LANGUAGE");
    // PRIMARYLANGID keeps the low ten bits and drops the country part: the Czech locale 0x0405
    // becomes 0x05, which is LANG_CZECH.
    if (expected.isEmpty())
        expected = PRIMARYLANGID(LANGIDFROMLCID(GetUserDefaultLCID())) == LANG_CZECH
                       ? QStringLiteral("Czech")
                       : QStringLiteral("English");
    // A misspelt value has to stop here, because the choice of caption below would take anything
    // but "Czech" for English.
    QVERIFY2(expected == u"Czech" || expected == u"English", qPrintable(expected));
    QTest::newRow("the user's locale")
        << ""
        << ""
        << "" << expected << (expected == u"Czech" ? czech : english);
    return;
#endif
    QTest::newRow("Czech") << ""
                           << ""
                           << "cs_CZ.UTF-8"
                           << "Czech" << czech;
    QTest::newRow("Slovak") << ""
                            << ""
                            << "sk_SK.UTF-8"
                            << "English" << english;
    QTest::newRow("German") << ""
                            << ""
                            << "de_DE.UTF-8"
                            << "English" << english;
    QTest::newRow("English") << ""
                             << ""
                             << "en_GB.UTF-8"
                             << "English" << english;
    // With none of the variables set the probe runs in the default C locale, which counts as not
    // Czech.
    QTest::newRow("no locale at all") << ""
                                      << ""
                                      << ""
                                      << "English" << english;
    // The three variables disagree on purpose. Only a lookup that asks LC_ALL first ends in Czech;
    // the other two would give German or English.
    QTest::newRow("LC_ALL wins") << "cs_CZ.UTF-8"
                                 << "de_DE.UTF-8"
                                 << "en_US.UTF-8"
                                 << "Czech" << czech;
    // LC_ALL is unset here, so the next in order decides: Czech from LC_MESSAGES, not English from
    // LANG.
    QTest::newRow("LC_MESSAGES before LANG") << ""
                                             << "cs_CZ.UTF-8"
                                             << "en_US.UTF-8"
                                             << "Czech" << czech;
}

void TestStartLanguage::userLocale()
{
    QFETCH(QString, lcAll);
    QFETCH(QString, lcMessages);
    QFETCH(QString, lang);
    QFETCH(QString, language);
    QFETCH(QString, caption);

    // Starting from the system's environment keeps what the probe needs to run, such as search
    // paths; only the locale variables are exchanged.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // LANGUAGE has no column and is not set again, but an inherited value could still sway the
    // result, so it goes as well.
    for (const char *name : {"LC_ALL", "LC_MESSAGES", "LANG", "LANGUAGE"})
        environment.remove(QLatin1StringView(name));
    const auto set = [&](const char *name, const QString &value) {
        if (!value.isEmpty())
            environment.insert(QLatin1StringView(name), value);
    };
    set("LC_ALL", lcAll);
    set("LC_MESSAGES", lcMessages);
    set("LANG", lang);

    QProcess probe;
    probe.setProcessEnvironment(environment);
    probe.start(QStringLiteral(LOCALE_PROBE), {});
    // This is false after 20 seconds and also when the probe could not be started, so one check
    // covers both.
    QVERIFY(probe.waitForFinished(20000));
    QCOMPARE(probe.exitCode(), 0);
    // Windows ends the lines of a console program's output with CR LF.
    const QStringList lines =
        QString::fromUtf8(probe.readAllStandardOutput()).remove(u'\r').split(u'\n');
    // value() yields an empty string for a missing line, so output that is too short fails the
    // comparison instead of reading past the end of the list.
    QCOMPARE(lines.value(0), language);
    QCOMPARE(lines.value(1), caption);
}

// The test process needs no display of its own, as the caption is produced by the probe.
QTEST_GUILESS_MAIN(TestStartLanguage)
#include "tst_startlanguage.moc"
