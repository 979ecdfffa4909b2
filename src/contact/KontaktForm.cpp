#include "contact/KontaktForm.h"

#include "document/Settings.h"
#include "i18n/MessageTitles.h"
#include "i18n/Texts.h"
#include "widgets/Fonts.h"
#include "widgets/GroupBox.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QShowEvent>

#include <array>
#include <limits>

namespace {

// Edit1 to Edit5 in turn hold these.
QString TSettings::Contact::*const ContactFields[] = {
    &TSettings::Contact::company, &TSettings::Contact::address, &TSettings::Contact::person,
    &TSettings::Contact::telephone, &TSettings::Contact::email};

// A rule along the top edge, engraved like the frames of the group boxes.
class TBevel : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setPen(palette().color(QPalette::Dark));
        painter.drawLine(0, 0, width() - 1, 0);
        painter.setPen(palette().color(QPalette::Light));
        painter.drawLine(0, 1, width() - 1, 1);
    }
};

template<typename Widget>
Widget *place(Widget *widget, const char *name, int left, int top, int width, int height)
{
    widget->setObjectName(QLatin1StringView(name));
    widget->setGeometry(left, top, width, height);
    return widget;
}

} // namespace

TKontaktForm::TKontaktForm(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("KontaktForm"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setFixedSize(ClientWidth, ClientHeight);
    setFont(Fonts::dialog());

    createControls();
}

void TKontaktForm::createControls()
{
    const auto groupBox = [this](const char *name, int top) {
        auto *box = place(new TGroupBox(this), name, 8, top, 357, 45);
        box->setCaptionFont(Fonts::dialogBold());
        return box;
    };
    const auto edit = [](TGroupBox *box, const char *name) {
        auto *edit = place(new QLineEdit(box), name, 8, 16, 341, 21);
        // An address or a company name may be long; nothing the user has is cut.
        edit->setMaxLength(std::numeric_limits<int>::max());
        return edit;
    };

    GroupBox1 = groupBox("GroupBox1", 6);
    Edit1 = edit(GroupBox1, "Edit1");
    GroupBox2 = groupBox("GroupBox2", 57);
    Edit2 = edit(GroupBox2, "Edit2");
    // Company above the rule, the person to reach below it.
    Bevel1 = place(new TBevel(this), "Bevel1", 6, 110, 361, 13);
    Bevel1->setAttribute(Qt::WA_TransparentForMouseEvents);
    GroupBox3 = groupBox("GroupBox3", 117);
    Edit3 = edit(GroupBox3, "Edit3");
    GroupBox4 = groupBox("GroupBox4", 169);
    Edit4 = edit(GroupBox4, "Edit4");
    GroupBox5 = groupBox("GroupBox5", 221);
    GroupBox5->setTitle(QString::fromLatin1(Texts::EmailCaption));
    Edit5 = edit(GroupBox5, "Edit5");

    Button1 = place(new QPushButton(this), "Button1", 254, 276, 111, 25);
    Button1->setFont(Fonts::dialogBold());
    Button1->setDefault(true); // Enter in any edit confirms
    connect(Button1, &QPushButton::clicked, this, &TKontaktForm::Button1Click);

    const std::array<QWidget *, 6> chain = {Edit1, Edit2, Edit3, Edit4, Edit5, Button1};
    for (QWidget *widget : chain)
        widget->installEventFilter(this);
    for (std::size_t i = 1; i < chain.size(); ++i)
        setTabOrder(chain[i - 1], chain[i]);
}

int TKontaktForm::showFor(Language language)
{
    FLanguage = language;
    return exec();
}

ContactDetails TKontaktForm::contactDetails() const
{
    return {.companyCaption = GroupBox1->title(),
            .company = Edit1->text(),
            .addressCaption = GroupBox2->title(),
            .address = Edit2->text(),
            .personCaption = GroupBox3->title(),
            .person = Edit3->text(),
            .telephoneCaption = GroupBox4->title(),
            .telephone = Edit4->text(),
            .emailCaption = GroupBox5->title(),
            .email = Edit5->text()};
}

void TKontaktForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The window system shows the dialog again after it was minimised; only
    // a showing of the program's own is a new start.
    if (!event->spontaneous())
        FormShow();
}

void TKontaktForm::FormShow()
{
    // What the user types may be in any script; the font that finds every
    // script's characters is set when the edits are first shown, not while
    // the program starts.
    if (!FTypedFontSet) {
        FTypedFontSet = true;
        for (QLineEdit *edit : {Edit1, Edit2, Edit3, Edit4, Edit5})
            edit->setFont(Fonts::typedText());
    }
    setWindowTitle(Texts::ContactCaption.text(FLanguage));
    GroupBox1->setTitle(Texts::CompanyCaption.text(FLanguage));
    GroupBox2->setTitle(Texts::AddressCaption.text(FLanguage));
    GroupBox3->setTitle(Texts::PersonCaption.text(FLanguage));
    GroupBox4->setTitle(Texts::TelephoneCaption.text(FLanguage));
    Button1->setText(Texts::ContinueButton.text(FLanguage));
    // Most often the details are those of the last order and only need
    // confirming.
    Button1->setFocus();

    // What cannot be read leaves its edit alone, and when the store cannot be
    // opened at all every edit keeps what the last showing left in it.
    const std::array<QLineEdit *, 5> edits = {Edit1, Edit2, Edit3, Edit4, Edit5};
    TSettings::Contact contact;
    for (std::size_t i = 0; i < edits.size(); ++i)
        contact.*ContactFields[i] = edits[i]->text();
    TSettings::Failure failure;
    const bool read = TSettings().loadContact(contact, &failure);
    for (std::size_t i = 0; i < edits.size(); ++i)
        edits[i]->setText(contact.*ContactFields[i]);

    // A store that cannot be opened is no news to the user, who types the
    // details anew; a value that is there but unreadable is.
    if (read || failure.reason == TSettings::Failure::Reason::Unavailable)
        return;
    // The box belongs over the dialog, which is not on the screen yet while
    // its show handler runs.
    const QString reason = TSettings::describe(failure, FLanguage);
    QMetaObject::invokeMethod(
        this,
        [this, reason] {
            if (isVisible())
                showSettingsError(Texts::ContactReadFailed.text(FLanguage), reason);
        },
        Qt::QueuedConnection);
}

void TKontaktForm::Button1Click()
{
    const TSettings::Contact contact{Edit1->text(), Edit2->text(), Edit3->text(), Edit4->text(),
                                     Edit5->text()};
    TSettings::Failure failure;
    QString keptCopy;
    // A store that cannot be opened does not hold the order up: the document
    // is made from the edits, only the next order starts without them.
    if (TSettings().saveContact(contact, &failure, &keptCopy)) {
        if (!keptCopy.isEmpty())
            QMessageBox::information(
                this, MessageTitles::information(),
                Texts::SettingsDamagedKept.text(FLanguage).arg(TSettings::location(), keptCopy));
        accept();
        return;
    }
    if (failure.reason == TSettings::Failure::Reason::Unavailable) {
        accept();
        return;
    }
    // A store that refuses the details is told, and the dialog stays with
    // everything typed, so that OK can be pressed again once the cause is
    // mended; a store that can never be written need not stop the order.
    if (askAfterRefusal(Texts::ContactSaveFailed.text(FLanguage),
                        TSettings::describe(failure, FLanguage)))
        accept();
}

bool TKontaktForm::Button1KeyPress(QObject *, QKeyEvent *event)
{
    if (event->key() != Qt::Key_Escape)
        return false;
    reject();
    return true;
}

bool TKontaktForm::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress
        && Button1KeyPress(watched, static_cast<QKeyEvent *>(event)))
        return true;
    return QDialog::eventFilter(watched, event);
}

void TKontaktForm::showSettingsError(const QString &summary, const QString &reason)
{
    QMessageBox::critical(this, MessageTitles::error(), summary + QStringLiteral("\n\n") + reason);
}

bool TKontaktForm::askAfterRefusal(const QString &summary, const QString &reason)
{
    QMessageBox box(QMessageBox::Critical, MessageTitles::error(),
                    summary + QStringLiteral("\n\n") + reason, QMessageBox::Ok, this);
    QPushButton *goOn =
        box.addButton(Texts::ContinueWithoutSaving.text(FLanguage), QMessageBox::AcceptRole);
    goOn->setObjectName(QStringLiteral("ContinueWithoutSaving"));
    box.setDefaultButton(QMessageBox::Ok); // Enter keeps what was typed in the dialog
    box.exec();
    return box.clickedButton() == goOn;
}
