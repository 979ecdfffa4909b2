#pragma once

#include "document/OrderSnapshot.h"
#include "i18n/Language.h"

#include <QDialog>

class QKeyEvent;
class QLineEdit;
class QPushButton;
class TGroupBox;

// The customer's contact details, asked before the order document is made.
// The five texts are remembered per user, so that the next order starts with
// the last ones and the user normally only confirms them.
class TKontaktForm : public QDialog
{
    Q_OBJECT

public:
    explicit TKontaktForm(QWidget *parent = nullptr);

    static constexpr int ClientWidth = 374;
    static constexpr int ClientHeight = 312;

    // Shows the dialog modally with its texts in the given language and
    // returns QDialog::Accepted when the user confirmed the details (they are
    // then stored, as far as the store allows), QDialog::Rejected when the
    // user left by Escape or the close box.
    int showFor(Language language);

    // The language of the texts, as the last showFor set it.
    Language language() const { return FLanguage; }

    // The captions as displayed and the texts as typed, for the order
    // document; read them after showFor returned Accepted.
    ContactDetails contactDetails() const;

    void FormShow();
    void Button1Click();
    // The keys of the edits and of the button; true when it took the key.
    bool Button1KeyPress(QObject *sender, QKeyEvent *event);

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void createControls();
    void showSettingsError(const QString &summary, const QString &reason);
    // Tells why the details were not stored; true when the user goes on
    // without storing them.
    bool askAfterRefusal(const QString &summary, const QString &reason);

    TGroupBox *GroupBox1 = nullptr;
    QLineEdit *Edit1 = nullptr;
    TGroupBox *GroupBox2 = nullptr;
    QLineEdit *Edit2 = nullptr;
    QWidget *Bevel1 = nullptr;
    TGroupBox *GroupBox3 = nullptr;
    QLineEdit *Edit3 = nullptr;
    TGroupBox *GroupBox4 = nullptr;
    QLineEdit *Edit4 = nullptr;
    TGroupBox *GroupBox5 = nullptr;
    QLineEdit *Edit5 = nullptr;
    QPushButton *Button1 = nullptr;

    Language FLanguage = Language::Czech;
    bool FTypedFontSet = false;
};
