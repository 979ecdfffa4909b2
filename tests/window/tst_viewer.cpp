// The block diagram window and the vendor link.
#include "TestSupport.h"

#include "viewer/ImageForm.h"
#include "viewer/Pictures.h"

#include <QDesktopServices>
#include <QUrl>

using namespace TestSupport;

// Tests the modal diagram window behind BitBtn3 and the web link behind the logo. For the diagram,
// whenModal() is told beforehand what to do while the viewer is open, then the button is clicked;
// the arranged code inspects the viewer and closes it. placement() needs no window, since it
// passes invented screen sizes to the calculation. vendorLink() diverts https addresses to
// UrlRecorder for the length of one click.
Q_DECLARE_METATYPE(Language)

// Stands in for the browser: records what it was asked to open.
class UrlRecorder : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> opened;
public slots:
    // Has to be a slot, because QDesktopServices calls it by the name "open" that vendorLink()
    // registers.
    void open(const QUrl &url) { opened << url; }
};

class TestViewer : public WindowTest
{
    Q_OBJECT

private slots:
    void diagram_data();
    void diagram();
    void closeButton();
    void placement_data();
    void placement();
    void vendorLink();
};

void TestViewer::diagram_data()
{
    QTest::addColumn<Language>("language");
    QTest::addColumn<int>("picture");
    QTest::newRow("Czech") << Language::Czech << 34;
    QTest::newRow("English") << Language::English << 35;
}

void TestViewer::diagram()
{
    QFETCH(Language, language);
    QFETCH(int, picture);

    switchTo(*form, language);
    TImageForm *viewer = form->imageForm();
    QImage shown;
    // Stays false if the modal code never runs, so the check below also catches a viewer that did
    // not open.
    bool mainBlocked = false;
    auto *software = child<QCheckBox>(form.get(), "CheckBox1");
    whenModal([&](QWidget *modal) {
        shown = viewer->diagram();
        // The main window takes no input meanwhile (sent through the window
        // system, which is what a modal window blocks).
        QTest::mouseClick(form->windowHandle(), Qt::LeftButton, {},
                          software->mapTo(form.get(), QPoint(7, 8)));
        QTest::keyClick(form->windowHandle(), Qt::Key_Escape); // through the window system
        // Judged before the viewer is closed: the click must not have ticked CheckBox1, and Escape
        // must not have ended the viewer.
        mainBlocked = QApplication::activeModalWidget() == viewer && !software->isChecked();
        QTest::keyClick(modal, Qt::Key_Escape);
    });
    const int decodes = Pictures::decodeCount();
    QTest::mouseClick(child<QWidget>(form.get(), "BitBtn3"), Qt::LeftButton);
    QTRY_VERIFY(!viewer->isVisible());
    QVERIFY(mainBlocked);
    QCOMPARE(shown.size(), QSize(525, 700));
    QCOMPARE(shown, Pictures::load(picture));
    // The viewer's decoding and the load() in the comparison above each add one: a count of 3
    // before the click has to be 5 here. The order of the lines therefore matters.
    QCOMPARE(Pictures::decodeCount(), decodes + 2); // decoded on every click (and once here)
    QCOMPARE(viewer->size(), QSize(525, 700));
    QVERIFY(viewer->windowTitle().trimmed().isEmpty()); // no title text
    QVERIFY(viewer->windowFlags() & Qt::Tool);
}

void TestViewer::closeButton()
{
    TImageForm *viewer = form->imageForm();
    whenModal([](QWidget *modal) { modal->close(); });
    QTest::mouseClick(child<QWidget>(form.get(), "BitBtn3"), Qt::LeftButton);
    QTRY_VERIFY(!viewer->isVisible());
    QVERIFY(form->imageForm() == viewer); // kept for the next time
}

void TestViewer::placement_data()
{
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<QPoint>("topLeft");
    // Half the window's size is taken from the middle of the screen; 525 / 2 is 262 in whole
    // numbers, 700 / 2 is 350.
    QTest::newRow("1280 x 1024") << QSize(1280, 1024) << QPoint(640 - 262, 512 - 350);
    // Centring would give 384 - 350 = 34 from the top, but on this low screen the window is
    // expected at the very top. The horizontal position is still centred.
    QTest::newRow("1024 x 768") << QSize(1024, 768) << QPoint(512 - 262, 0);
    QTest::newRow("1920 x 1080") << QSize(1920, 1080) << QPoint(960 - 262, 540 - 350);
}

void TestViewer::placement()
{
    QFETCH(QSize, screen);
    QFETCH(QPoint, topLeft);
    QCOMPARE(TImageForm::placement(screen, QSize(525, 700)), topLeft);
}

void TestViewer::vendorLink()
{
    UrlRecorder browser;
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &browser, "open");
    QWidget *logo = child<QWidget>(form.get(), "Image2");
    QTest::mouseClick(logo, Qt::LeftButton, {}, QPoint(40, 40));
    // The handler is removed before the first check, because a failing one returns at once and
    // would leave the handler pointing at a recorder that no longer exists.
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    QCOMPARE(browser.opened.size(), 1);
    QCOMPARE(browser.opened.first().toString(), logo->toolTip());
    QCOMPARE(browser.opened.first().scheme(), QStringLiteral("https"));
    QCOMPARE(logo->cursor().shape(), Qt::PointingHandCursor);
}

QTEST_MAIN(TestViewer)
#include "tst_viewer.moc"
